// Where the cursor-movement commands take the caret in stream mode: characters, words, word
// boundaries, smart line and row starts, ends, rows with the goal column, pages and the text ends.
#pragma once

#include "document/TextPosition.h"

class TxEditorDoc;

enum class TxMotion {
    kCharLeft, kCharRight, kWordLeft, kWordRight, kBoundaryLeft, kBoundaryRight,
    kRowStart, kRowEnd,  // the display row or the file line, as line numbers count
    kLineStart, kDisplayRowStart, kLineEnd, kDisplayRowEnd,
    kRowUp, kRowDown, kPageUp, kPageDown, kHalfPageUp, kHalfPageDown, kTextStart, kTextEnd,
};

// A movement command: its motion, whether it always extends, and whether it moves towards the
// text start (a rectangle collapses to its top-left corner then, else to its bottom-right one).
struct TxMoveCommand {
    unsigned id;
    TxMotion motion;
    bool alwaysExtends;
};
const TxMoveCommand* FindMoveCommand(unsigned id);
bool MovesTowardsStart(TxMotion motion);

// The caret and window as the motion sees them.
struct TxMotionState {
    TxFilePos caret;
    TxDisplayPos caretDisplay;
    TxFilePos selectionStart;  // ordered selection; equal when there is none
    TxFilePos selectionEnd;
    int goalColumn = 0;
    int topRow = 0;
    int fullRows = 1;
};

struct TxMotionOptions {
    bool caretStaysInLine = false;
    bool homeToColumn1 = false;
    bool numberDisplayRows = false;
};

// moves: the caret is placed at target; without extending also where it stays, so that the
// selection ends.
struct TxMotionResult {
    bool moves = false;
    TxFilePos target;
    bool updateGoal = true;
    int scrollTop = -1;  // a page move scrolls the window first, else -1
};

TxMotionResult PlanMotion(TxEditorDoc& doc, TxMotion motion, const TxMotionState& state, bool extend,
                          const TxMotionOptions& options);

// Where an extending motion takes a rectangle's caret, in display space: the motions along a row
// stay on the caret's row and go on one column at a time past the row's text; the row and page
// steps keep the caret's column; every other motion goes where it goes in stream mode.
struct TxFreeMotionResult {
    bool moves = false;
    TxDisplayPos target;
};

TxFreeMotionResult PlanFreeMotion(TxEditorDoc& doc, TxMotion motion, const TxMotionState& state,
                                  const TxMotionOptions& options);

// The byte a smart Home takes the caret to within text[0, length): the first non-blank byte when
// the text starts with blanks and is not all blank and the caret is not already there, else 0.
int SmartStartOffset(const char* text, int length, int caretOffset, bool homeToColumn1);

// Rows per page step of the page and half-page moves.
int PageRows(int fullRows, bool half);
