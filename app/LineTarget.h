// The line and column another process (or the command line) asks the main window to go to.
#pragma once

#include <cstdint>

struct TxLineTarget {
    int line = 0;    // 1-based; 0 or less goes nowhere
    int column = 0;  // 1-based within 2..65000; 0 keeps the caret at the line start
};

// From the message's wide parameters, read as signed: the line limited to int, the column
// clamped to 65000 and dropped when it is 1 or less.
TxLineTarget ReadLineTarget(std::int64_t line, std::int64_t column);
