// The program-wide option variables: loaded from the settings, read by every part of the editor.
// Each starts at the value an empty registry gives, so code that runs without loaded settings
// sees the defaults.
#pragma once

#include <string>

// Plain rows of section "Settings".
extern int g_optReadOnlyNoEdit;           // "NoEditRO": a read-only file opens edit-prohibited
extern int g_optAutoReload;               // "AutoLoad": a file changed outside is reloaded without asking
extern int g_optFullPathTitle;            // "FullTitle": the window title shows the full path
extern int g_optAbbrev;                   // "Abbrev": the abbreviation-input command is enabled
extern int g_optStripTrailingBlanks;      // "NoSpaceSave": trailing blanks are not saved
extern int g_optLockWhileOpen;            // "MakeRO": the file is read-only on disk while open
extern int g_optInsertMode;               // "InsertMode": 0 Insert key toggles, 1 always insert, 2 always overwrite
extern int g_optAutoIndent;               // "AutoIndent": 0 none, 1 auto, 2 smart
extern int g_optDragDropEdit;             // "EnableDND": drag-and-drop editing of the selection
extern int g_optWheelLines;               // "WheelScroll": lines per wheel notch
extern int g_optWheelSmooth;              // "WheelSmooth": smooth wheel scrolling
extern int g_optSearchWrap;               // "WrapRound": a search past the end goes on from the top
extern int g_optRuledLineTabs;            // "TabFill": ruled-line drawing uses tabs
extern int g_optKeywordTips;              // "KeywordTip": keyword tips are shown
extern int g_optLineCursor;               // "LineCursor": 0 none, 1 underline, 2 box, 3 caret line background
extern unsigned short g_optShowMarks;     // "LineTerm": 1 line ends/EOF, 2 tabs, 4 full-width, 8 half-width spaces, 0x10 tab dots
extern int g_optInsertCaret;              // "CaretShape" bits 0-7: 0 I-beam, 1 underline, 2 lower half, 3 whole cell
extern int g_optOverwriteCaret;           // "CaretShape" bits 8-15: the same in overwrite mode
extern int g_optWordScanBefore;           // "HowFar" bits 0-15: lines before the caret searched for completion words
extern int g_optWordScanAfter;            // "HowFar" bits 16-31: lines after the caret
extern int g_optLineSpacing;              // "LineSpace": extra pixel rows between text rows, 0..5
extern int g_optCompletionMaxWords;       // "WordMenu": most words in a completion list, 1..10000
extern int g_optWrapColumn;               // "LayoutWidth": wrap column, 10..g_maxWrapColumn

// "MiscEdit".
extern int g_optLineNumberMode;           // bits 0-2: 0 none .. 4 every row zero-padded
extern int g_optMarkCaretLine;            // bit 3: caret row and column marked in margin and ruler
extern int g_optKeepCaretInWindow;        // bit 4: the caret stays inside the window while scrolling
extern int g_optClearMarksOfSavedRange;   // bit 7: a save clears the changed-line marks of the changed range
extern int g_optClearMarksOnSave;         // bit 8: a save clears the changed-line marks
extern int g_changedLineMode;             // bits 9-10: 0 off, 1 margin markers, 2 background, 3 both
extern int g_optKeepBackup;               // bit 11: a backup file is kept when saving
extern int g_optHalfPageKeys;             // bit 12: Page Up and Page Down move half a page
extern int g_optNormalizeLineEnds;        // bit 14 (inverted): line ends converted at clipboard and drag-and-drop
extern int g_optCompletionHelp;           // bit 15 (inverted): the completion pop-up shows its help area
extern int g_optCompletionRows;           // bits 16-21: rows of the completion list, 9..35
extern int g_optNewFileLineEnd;           // bits 22-23: line-end mode of new documents (1 CR, 2 LF, 3 CR LF)
extern int g_optNewFileKanjiCode;         // bits 24-26: kanji code of new documents, 3..9
extern int g_optStatusCodeSjis;           // bit 27: the code pane always shows the Shift JIS code
extern int g_optOpenWarnings;             // bits 28-29 (inverted): 1 too-long lines, 2 bad characters
extern int g_optHomeToColumn1;            // bit 30: Home always goes to column 1
extern int g_optIndentKeepBlanks;         // bit 31: auto-indent keeps the blanks as they are

// "MiscEdit2".
extern int g_optNumberDisplayRows;        // bit 0: line numbers count display rows (1) or file lines (0)
extern int g_optKinsoku;                  // bit 1: kinsoku processing
extern int g_optKinsokuMode;              // bits 2-3: 0 hang line-start chars, 1 push out line-end chars, 2 both
extern int g_optWordWrap;                 // bit 4: word wrap
extern int g_optHangingNewline;           // bit 5: the line-break mark may hang past the wrap column
extern int g_optWrapMode;                 // bits 6-7: 0 none, 1 wrap column, 2 window width once, 3 window width
extern int g_optShowRuler;                // bit 8: the ruler is shown
extern int g_optShowOuterArea;            // bit 9: the area beyond the text is shown
extern int g_optSelectPasted;             // bit 10: pasted text is selected
extern int g_optDblClickJapaneseWords;    // bit 11: a double click also selects Japanese words
extern int g_optDropFilePath;             // bit 12: dropped file paths are inserted as text (2 or 0)
extern int g_optDropPathFlags;            // bits 13-15: 1 relative, 2 '\' to '/', 4 double quotes
extern int g_optJisKana7Bit;              // bit 17: half-width kana go to JIS files in 7-bit form
extern int g_optRuledLineSmallUndo;       // bit 18: smaller undo steps for ruled lines
extern int g_optCompletionJapaneseWords;  // bit 19: completion also collects Japanese words
extern int g_optUtf7EncodeSpecials;       // bit 20: '\' and '~' are encoded when writing UTF-7
extern int g_optColorValueBgr;            // bit 21: the colour-value command writes without swapping red and blue
extern int g_optCompleteAnywhere;         // bit 22: completion is offered without a word at the caret
extern int g_optTabInsertsSpaces;         // bit 25: Tab advances with spaces
extern int g_optSpaceScrollsReadOnly;     // bit 26: Space scrolls edit-prohibited text
extern int g_optCaretStaysInLine;         // bit 28: the caret does not move past a line's start or end
extern int g_optRedrawCaretTrail;         // bit 29: the caret's trail is redrawn
extern int g_optCopyLineWithoutSelection; // bit 30: copy without a selection copies the caret line
extern int g_optCutLineWithoutSelection;  // bit 31: cut without a selection cuts the caret line

// "MiscEdit3".
extern int g_optBeepMode;                 // bit 0: 0 never, 1 at most once per 500 ms, 2 always
extern int g_optScrollKeepsCaretRow;      // bit 1: scrolling keeps the caret on the same screen row
extern int g_optDeselectAfterCopy;        // bit 2: the selection is cancelled after a copy
extern int g_optRightClickMovesCaret;     // bit 3: a right click moves the caret
extern int g_optCenterCaretOnRefresh;     // bit 5 (inverted): refreshing the display centres the caret line
extern int stopMacroOnSearchFailure;      // bit 7 (inverted): a failed search stops macro playback
extern int g_optUtf7NoDetect;             // bit 8: UTF-7 is left out of kanji-code detection
extern int g_optUtf8EncodeNul;            // bit 9 (inverted): U+0000 is written as C0 80 in UTF-8
extern int g_optMarkerSelectByChar;       // bit 10: a line selection from the marker area selects by characters
extern int g_optCommentSwitch1;           // bit 11 (inverted): a blank between an inserted comment marker and the text
extern int g_optCommentSwitch2;           // bit 12 (inverted): deleting a comment removes the blanks around it
extern int g_optCommentSwitch3;           // bit 13 (inverted): block comments fall back to line comments
extern int g_optLockSelectionMode;        // bit 24 (inverted): character and rectangle selection modes lock
extern int g_optIgnoreEmptyCopy;          // bit 25: copy without a selection does nothing
extern int g_optIndentCopyBlanks;         // bit 26: auto-indent uses the previous line's blank characters
extern int g_optTripleClickFileLine;      // bit 28 (inverted): a triple click selects the file line

// "MiscEdit4" to "MiscEdit7".
extern int g_optNoTempFileSave;           // MiscEdit4 bit 19: saving overwrites without a temporary file
extern int g_optThreeWayLayoutToggle;     // MiscEdit4 bit 29: the layout command cycles three ways
extern int g_optImeOffAfterReconvert;     // MiscEdit4 bit 30: the IME is turned off when a reconversion ends
extern int g_optOverwriteKeepsColumns;    // MiscEdit5 bit 0: overwriting keeps the column positions
extern int g_optOverwriteEnterNewline;    // MiscEdit5 bit 1: Enter in overwrite mode inserts a line break
extern int g_optJisRomanShift;            // MiscEdit5 bit 8: ASCII in JIS files is shifted to JIS X 0201
extern int g_optEucJisIbmOnSave;          // MiscEdit5 bit 10 (inverted): IBM extended kanji converted when saving EUC or JIS
extern int g_optEucJisIbmOnLoad;          // MiscEdit5 bit 11 (inverted): converted to IBM extended kanji when reading EUC or JIS
extern int g_optSolidLineCursor;          // MiscEdit5 bit 16: the underline or box line cursor is solid
extern int g_optHideMouseWhileTyping;     // MiscEdit5 bit 18 (inverted): the mouse pointer hides while typing
extern int g_optXmlDeclHint;              // MiscEdit5 bit 27 (inverted): an XML declaration is a kanji-code hint
extern int g_optLineCursorInactive;       // MiscEdit7 bit 26: the line cursor is shown in inactive views too

// Not stored.
extern int g_optColumnCursor;             // 0 none, 1 vertical line, 2 box; cycled by the view
extern int g_maxWrapColumn;               // upper bound of every wrap column: 5000 on Windows NT, else 1000
extern int g_insertState;                 // the Insert-key state, 1 insert
extern int g_hideMultiFileSearch;         // the find dialog hides its multi-file button
extern int g_wheelEnabled;                // wheel handling is on
extern int g_markerAreaWidth;             // pixels of the marker area

// The settings record's strings while it is loaded, null after it was saved.
extern const std::string* g_pMailQuote;         // quote prefix of the mail-quote command
extern const std::string* g_pKinsokuLineStart;  // characters that may not start a display row
extern const std::string* g_pKinsokuLineEnd;    // characters that may not end a display row
