// Block lines by the scanner's nesting depth.
#include "view/BlockLines.h"

#include <algorithm>

#include "document/LineList.h"
#include "language/LineScan.h"

namespace {
// A raise of the depth counts whole or in its low byte, where some scanners keep the inner level.
bool OpensBlock(int before, int after, int blockDepth) {
    // Taking blockDepth 1, a rise from 1 to 2 counts here. A rise from 0x0101 to 0x0102 fails this
    // test because 0x0101 is above 1, but passes the low-byte test below with 1 and 2.
    if (after > before && before <= blockDepth) return true;
    const int low = before & 0xFF;
    return (after & 0xFF) > low && low <= blockDepth;
}
}  // namespace

// One context runs through the whole list, so each line starts from what the line before left in
// it. Scanning has to begin at the head, and the indexes are pushed in ascending order, as the
// searches in ChooseBlockLine need.
std::vector<int> FindBlockLines(TxLineList& lines, TextScanner& scanner, int blockDepth) {
    std::vector<int> found;
    ScanContext context{};
    context.state = kFirstLineState;
    int index = 0;
    for (TxTextLine* line = lines.Head(); line; line = line->next, ++index) {
        BeginLineScan(context, line->Text(), line->Length());
        context.tokenClass = 0;
        context.aux2 = 0;
        context.aux3 = 0;
        bool opens = false;
        for (;;) {
            const int before = context.depth;
            const bool more = ScanNextToken(scanner, context);
            // Depth is compared around each token, so a line that opens and closes a block still
            // counts, and counts once.
            if (!opens && OpensBlock(before, context.depth, blockDepth)) opens = true;
            if (!more) break;
        }
        if (opens) found.push_back(index);
    }
    return found;
}

TxBlockJump ChooseBlockLine(const std::vector<int>& blockLines, int current, bool forward, bool wrap) {
    TxBlockJump jump;
    if (blockLines.empty()) return jump;
    if (forward) {
        auto next = std::upper_bound(blockLines.begin(), blockLines.end(), current);
        if (next != blockLines.end()) jump.line = *next;
        else if (wrap) jump = TxBlockJump{blockLines.front(), true};
    } else {
        auto next = std::lower_bound(blockLines.begin(), blockLines.end(), current);
        if (next != blockLines.begin()) jump.line = *(next - 1);
        else if (wrap) jump = TxBlockJump{blockLines.back(), true};
    }
    if (jump.line >= 0 && (forward ? jump.line <= current : jump.line >= current)) jump.wrapped = true;
    return jump;
}
