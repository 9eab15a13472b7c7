// The editor commands' table (from resources/commands.txt) and the enabling rules the command
// dispatcher applies to menu items, tool-bar buttons and panes.
#pragma once

#include <cstdint>

#include "view/DisplayToggles.h"

enum class TxCommandRule : std::uint8_t {
    kNone,  // listed, but another part of the program answers for it
    kA, kCh, kT, kTc, kE, kS, kM, kH, kC, kX, kP, kL, kS2, kS1, kSH, kW, kK, kKs, kKl,
    kHE, kHF, kI, kN, kF, kG, kU, kR, kZ, kQ, kEc, kEk, kV, km1, km2, km3, km4,
};

struct TxCommandRow {
    unsigned id;
    TxCommandRule rule;
    bool neverRecorded;
};

// Whether id lies in one of the two ranges the view's dispatcher takes.
bool IsEditorCommandId(unsigned id);
// The row of id, or null when the table has none.
const TxCommandRow* FindCommandRow(unsigned id);

// The state of a view and its document that the rules read.
struct TxCommandContext {
    bool editProhibited = false;
    bool tracking = false;            // a mouse drag is in progress
    bool streamMode = true;           // selection mode is stream
    bool zeroWidthRectangle = false;  // rectangle mode with origin column equal to caret column
    bool hasSelection = false;
    bool sameFileLine = true;         // origin and caret on one file line
    bool ignoreEmptyCopy = false;
    bool cutLineWithoutSelection = false;
    bool clipboardHasText = false;
    bool wraps = false;
    bool hasScanner = false;
    bool hasLanguageProperty = false;
    bool htmlFamily = false;
    bool hasIfdefPatterns = false;
    bool hasIndenter = false;
    bool hasHighlight = false;
    bool canUndo = false;
    bool canRedo = false;
    bool documentEmpty = true;
    bool hasFindString = false;
    bool hasVariantFile = false;
};

// True when a command under rule is enabled in context (m1-m4 are the keyboard macro's own).
bool RuleEnables(TxCommandRule rule, const TxCommandContext& context);

// The line-end mode (Ec) and kanji code (Ek) a command selects, or -1.
int LineEndOfCommand(unsigned id);
int KanjiCodeOfCommand(unsigned id);

// What the check marks of rules Ch and Tc show besides the program-wide options.
struct TxCheckContext {
    int lineDrawType = 1;  // 0 ASCII, 1 thin, 2 thick
    bool editProhibited = false;
};

// The check mark of a command that toggles a setting or selects one of several (every command of
// rules Ch and Tc): the setting's state, or, radio-style, whether its choice is the current one.
TxToggleCheck CommandCheckMark(unsigned id, const TxCheckContext& context);
