// Where the line readers deliver lines: Shift JIS text, the line end that ended it and what
// the reader had to do to it.
#pragma once

#include "document/TextLine.h"

#include <cstddef>

// Problems of one line, and (accumulated, never cleared) of everything a reader has read.
namespace read_flags {
constexpr unsigned kLineCut = 0x1;         // longer than 65000 bytes; the rest was dropped
constexpr unsigned kInvalidBytes = 0x2;    // bytes not valid in the code were dropped
constexpr unsigned kUnconvertible = 0x4;   // characters without a Shift JIS form were replaced
constexpr unsigned kReadError = 0x8;       // reading the file failed; the text ends early
constexpr unsigned kOutOfMemory = 0x10;    // the text did not fit in memory; none of it was kept
}  // namespace read_flags

class TxLineSink {
public:
    virtual ~TxLineSink() = default;
    // One line; text is valid during the call only. end is kLineEndNone for the last line.
    virtual void AcceptLine(const char* text, std::size_t length, LineEnd end, unsigned flags) = 0;
};
