// The commands of the batch language: keyword value (class and mode) and help text.
#pragma once

#include <cstddef>

struct BatchCommand {
    const char* name;  // upper case; the table is sorted by name
    int value;         // low byte the token class, bits 8 and up a BatchMode
    const char* help;
};

// What a command makes of the token after it.
enum BatchMode : int {
    kBatchModeNone = 0,
    kBatchModeEchoText = 1,
    kBatchModeRemComment = 2,
    kBatchModeGotoLabel = 3,
};

extern const BatchCommand kBatchCommands[];
extern const std::size_t kBatchCommandCount;

// The row of a command, compared without case; null when there is none.
const BatchCommand* FindBatchCommand(const char* word);
