// The lines that open a block for block navigation: the whole text scanned from its first line
// with one scan context, a line counting when one of its tokens raises the nesting depth from a
// level not above the language's block depth.
#pragma once

#include <vector>

class TextScanner;
class TxLineList;

// The block lines in ascending order.
std::vector<int> FindBlockLines(TxLineList& lines, TextScanner& scanner, int blockDepth);

struct TxBlockJump {
    int line = -1;  // -1: no block line at all
    bool wrapped = false;
};

// The next (previous) block line after (before) current; with wrap, the first (last) of the file
// when there is none on that side.
TxBlockJump ChooseBlockLine(const std::vector<int>& blockLines, int current, bool forward, bool wrap);
