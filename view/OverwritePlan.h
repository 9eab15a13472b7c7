// How typing in overwrite mode covers the text after the caret: which bytes of the line the
// typed bytes replace, and whether a pad blank keeps the columns after a split wide character.
#pragma once

struct TxOverwritePlan {
    bool insert = false;  // nothing of the line is covered: insert instead
    int endOffset = 0;    // the replaced bytes run from the caret to here
    int padAt = -1;       // for the replace command: -1 plain, 0 column-keeping, >0 append one blank
};

// line/lineLength: the caret line's text without its terminator; caret: the caret's byte offset.
TxOverwritePlan PlanOverwrite(const char* line, int lineLength, int caret, const char* bytes, int length,
                              int tabWidth, bool keepColumns);
