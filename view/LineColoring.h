// A line's bytes coloured by its language's scanner: merged colour spans, the state the line
// ends in, and the search hits of a pattern in it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TextScanner;
class TxRegex;

// The background a span takes when nothing of its own: the row's.
constexpr std::uint32_t kRowBackground = 0xFFFFFFFFu;

struct TxColorSpan {
    int begin;  // byte offsets in the line
    int end;
    std::uint32_t color;  // 0x00BBGGRR; bit 24 asks for bold
    std::uint32_t back;   // kRowBackground or a sub-language background
};

// Where a painted line ends: its state after the closing scanner call, and the background in
// force there (for the line-end cell and the rest of the row).
struct TxLineEnd {
    int state;
    std::uint32_t back;
};

// Colours the line from startState; equal neighbours are merged. Without a scanner the line is
// one span of class 0 and ends in state 1. subLangBack takes each token's background from the
// sub-language of the state its token began in.
TxLineEnd ColorLine(TextScanner* scanner, const char* text, int length, int startState, bool subLangBack,
                    std::vector<TxColorSpan>& spans);

// The state the line ends in from startState, without colours.
int ScanLineEndState(TextScanner& scanner, const char* text, int length, int startState);

// Every non-empty match of pattern in the line, left to right; a match that starts where the one
// before ended joins it. Each entry is (begin, end) in bytes.
void FindSearchHits(TxRegex& pattern, const char* text, int length, std::vector<std::pair<int, int>>& hits);
