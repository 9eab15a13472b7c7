// Line walks with one wrap.
#include "view/LineWalk.h"

// Steps from start one line at a time and hands each line to a caller's test, ending when a line
// passes, the text runs out without wrap, or the walk is back at start. The changed-line search is
// the same walk with a test that remembers whether it is still inside start's own run.
TxLineWalkResult WalkLines(int lineCount, int start, bool forward, bool wrap, bool testStart,
                           const std::function<bool(int)>& test) {
    TxLineWalkResult result;
    if (lineCount <= 0 || start < 0 || start >= lineCount) return result;
    bool wrapped = false;
    int line = start;
    for (;;) {
        line += forward ? 1 : -1;
        if (line < 0 || line >= lineCount) {
            if (!wrap) return result;
            wrapped = true;
            line = forward ? 0 : lineCount - 1;
        }
        if (line == start) {
            if (testStart && wrapped && test(line)) result = TxLineWalkResult{line, true};
            return result;
        }
        if (test(line)) return TxLineWalkResult{line, wrapped};
    }
}

TxLineWalkResult FindChangedLine(int lineCount, int start, bool forward, bool wrap,
                                 const std::function<bool(int)>& changed) {
    bool inStartRun = start >= 0 && start < lineCount && changed(start);
    return WalkLines(lineCount, start, forward, wrap, false, [&](int line) {
        const bool isChanged = changed(line);
        if (inStartRun) {
            // A wrap ends the run as well: the first line at the other end starts afresh.
            inStartRun = isChanged && line != (forward ? 0 : lineCount - 1);
            if (inStartRun) return false;
        }
        return isChanged;
    });
}
