// The editor view: one window per splitter pane that shows a document, holds its caret and
// selection and turns the document's hints into scrolling and repainting.
//
// What the view needs from its frame goes through the framework: the status line is the
// top-level frame's CFrameWnd::SetMessageText, the active view is CFrameWnd's, and the splitter
// is the CSplitterWnd the view is a pane of. The frame reaches the view through the public
// members below (JumpToFileLine and MoveCaretToLineColumn for WM_TX_GOTOLINE, the caret and
// selection queries).
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/DocObserver.h"
#include "document/TextPosition.h"
#include "framework/GdiObjects.h"
#include "framework/View.h"
#include "view/SelectionModel.h"
#include "view/CandidateText.h"
#include "view/ClickTail.h"
#include "view/TickClock.h"
#include "view/ViewGeometry.h"

class TxEditorDoc;
class TextScanner;
struct TxCommandUpdate;

class TxEditorView : public CView, public TxDocObserver {
public:
    TxEditorView();
    ~TxEditorView() override;

    // The document as the editor core sees it; null before the view joined one.
    TxEditorDoc* GetEditorDoc() const;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // TxDocObserver: the document's hints reach OnUpdate; GetLatestVisibleColumns answers the
    // width question of window-width wrapping; a long step of the document shows the wait cursor.
    void OnDocUpdate(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) override;
    bool GetWrapWidth(unsigned* resizeStamp, int* columns) const override;
    void OnWaitCursor(bool show) override;
    void GetLatestVisibleColumns(unsigned* stamp, int* columns) const;

    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Own virtual operations.
    virtual CFont* GetEditorFont();
    virtual void LoadColors();

    // Metrics and layout.
    void SetEditorFont(CFont* newFont);
    void RecalcMetrics();
    int UpdateMarginWidth();
    int UpdateRulerHeight();
    void UpdateScrollBars();
    void CopyViewState(const TxEditorView* other);
    TxEditorView* GetOtherPane();
    void OnDisplayChanged(unsigned mask, const void* languageProperty);
    // Scrolls so that topRow and leftColumn become row and column (clamped); with syncPanes the
    // splitter panes that share a scroll bar with this one follow (the one way any pane scrolls).
    void ScrollTo(int row, int column, bool syncPanes = true);

    // Geometry.
    TxViewGeometry Geometry() const;
    int ColumnToX(int column) const { return CellToPixel(marginWidth, column - leftColumn, charWidth); }
    int RowToY(int row) const { return CellToPixel(rulerHeight, row - topRow, lineHeight); }
    int XToColumn(int x) const { return Geometry().XToColumn(x); }
    int YToRow(int y) const { return Geometry().YToRow(y); }
    int TextRight() const { return Geometry().TextRight(); }
    bool IsRowVisible(int row) const { return row - topRow >= 0 && row - topRow < fullRows; }
    void GetCaretScreenPoint(POINT* point) const;
    void GetPositionScreenPoint(const TxFilePos& pos, POINT* point);
    bool CursorInRect(const RECT& rect) const;

    // Selection mode and placement.
    bool SetSelectionMode(int mode, bool keepSelection);
    void MoveCaretTo(TxFilePos pos, bool extend, bool updateGoal);
    void SetCaretFilePos(TxFilePos pos);
    void MoveCaretToDisplay(int row, int column);
    void MoveCaretToPoint(POINT client, bool extend, bool updateGoal);
    // The caret to the start of a 1-based line (WM_TX_GOTOLINE).
    void MoveCaretToLine(int line);
    // The caret to a column of its file line, counted from the line's start whatever its rows
    // (a go-to with a column).
    void MoveCaretToLineColumn(int column);
    void MoveCaretFree(int row, int column);
    void MoveCaretFreeToPoint(int x, int y);
    bool SetSelection(TxFilePos origin, TxFilePos caret);
    void SelectDisplayRows(int fromRow, int toRow);
    void SelectFileLineRange(int fromLine, int toLine);
    void CancelSelection();
    void KeepCaretInView(bool useCaretColumn);
    void ScrollKeepCaret(int screenRow, bool keepRow);
    void UpdateCaret(int row, int column, bool wide, bool updateGoal);
    void RefreshCaret(bool updateGoal);
    void ShowLineCursorFor(int milliseconds);
    void SetDrawActive(bool on);
    bool SetHideLineCursorInactive(bool hide);
    // The selection-mode commands; false for any other id.
    bool RunSelectionCommand(UINT id);

    // Queries.
    bool HasSelection() const;
    int GetSelection(TxFilePos* start, TxFilePos* end);
    int GetSelectedLines(int* first, int* last);
    bool GetSelectionRect(RECT* rect) const;
    int GetCaretEndLine();
    int GetSelectedText(std::string& text);
    bool GetSelectionOrWord(std::string& text, TxFilePos* start, TxFilePos* end);
    bool PointInSelection(POINT client);
    bool PointToPosition(POINT client, TxFilePos* out, int* pixel = nullptr);
    int OffsetToColumn(int* offset, int line);

    // State the painter and the commands read.
    int TopRow() const { return topRow; }
    int LeftColumn() const { return leftColumn; }
    int SelectionModeValue() const { return selectionMode; }
    const TxFilePos& CaretPos() const { return caretPos; }
    const TxDisplayPos& CaretDisplay() const { return caretDisplay; }
    const TxFilePos& SelOriginPos() const { return selOriginPos; }
    const TxDisplayPos& SelOriginDisplay() const { return selOriginDisplay; }
    int CharWidth() const { return charWidth; }
    int LineHeight() const { return lineHeight; }
    int MarginWidth() const { return marginWidth; }
    int RulerHeight() const { return rulerHeight; }
    int FullRows() const { return fullRows; }
    int VisibleRows() const { return visibleRows; }
    int VisibleColumns() const { return visibleColumns; }
    int MaxColumns() const { return maxColumns; }
    int VScrollMax() const { return vScrollMax; }
    bool DrawActive() const { return drawActive; }
    int StickySelect() const { return stickySelect; }
    const char* LineNumberFormatString() const { return lineNumberFormat; }

    // Program-wide view resources, once at exit.
    static void FreeViewResources();

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnEraseBkgnd(HDC dc) override { return true; }
    void OnSetFocus(HWND oldWindow) override;
    void OnKillFocus(HWND newWindow) override;
    void OnTimer(UINT_PTR id) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnSysColorChange() override;
    void OnDisplayToggle(UINT id);
    // The panes of this pane's splitter row to its top row, those of its column to its left column.
    void LevelSharingPanes(bool rowsMoved, bool columnsMoved);
    // A scroll-bar message scrolls the panes that share the bar unless the splitter hands it to each.
    bool ScrollBarSyncsPanes(int bar, HWND scrollBar) const;

    // Hint handling (TxEditorView_Hints.cpp).
    void RelayoutStep();
    void CommandStep(const TxCommandUpdate& update);
    void ResetToStart();

    // Invalidation helpers in document rows and columns.
    void InvalidateRows(int firstRow, int lastRow, int left, int right);
    void InvalidateRange(const TxDisplayPos& from, const TxDisplayPos& to);
    void InvalidateSelection();
    void InvalidateCaretRow();
    void InvalidateCaretMarks(int column);
    void InvalidateRectangle(const TxSelectionRect& r);
    void InvalidateRectangleChange(const TxSelectionRect& before, const TxSelectionRect& after);
    // Moves the view so that display position d is visible (MoveCaretTo's scroll rule).
    void ScrollToShow(const TxDisplayPos& d, bool wide);

    // Caret (TxEditorView_Caret.cpp).
    void PlaceImeWindow(int x, int y, bool inTextArea);
    // The character at pos is double-byte (caret shape).
    bool IsWideAtPos(const TxFilePos& pos);
    void DestroyViewCaret();

    // The document's positions, clamped.
    void FileToDisplay(const TxFilePos& pos, TxDisplayPos* out, TxFilePos* normalised = nullptr);
    void DisplayToFile(const TxDisplayPos& disp, TxFilePos* out, int* columnReached = nullptr);

    // Fields, in the order of the view's model.
    int topRow = 0;
    int leftColumn = 0;
    int rulerHeight = 0;
    int marginWidth = 16;
    int vScrollMax = 0;
    int maxColumns = 0;
    int goalColumn = 0;
    int selectionMode = SELECTION_STREAM;
    TxFilePos caretPos;
    TxDisplayPos caretDisplay;
    TxFilePos selOriginPos;
    TxDisplayPos selOriginDisplay;
    TxFilePos savedTopPos{-1, 0};
    unsigned char stickySelect = 0;
    bool caretVisible = false;
    bool drawActive = false;
    bool hideLineCursorInactive = true;
    TxDeadline lineCursorUntil;  // end of a timed line cursor
    bool imeOpenedForReconvert = false;
    bool imeWasOpen = false;
    bool caretOnWideChar = false;
    int menuColumn = 0;
    unsigned resizeStamp = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int visibleColumns = 1;
    int fullRows = 1;
    int charWidth = 0;
    int lineHeight = 0;
    int wideCharExtra = 0;
    int visibleRows = 1;
    int caretShape = -1;
    int caretWidth = 0;
    int caretOffsetY = 0;
    int lineSpacing = 0;
    int trackState = 0;
    int wheelRemainder = 0;
    CFont* font = nullptr;
    char lineNumberFormat[8] = "%d";
    // Columns of the widest line of an unwrapped document (the horizontal extent).
    int widestColumns = 0;

    // Painting
    // The ruler, the margin and the area right of a fixed-width text (TxEditorView_Margin.cpp).
    void PaintRuler(HDC dc, const RECT& clip, COLORREF background);
    virtual void PaintMargin(HDC dc, const RECT& clip, COLORREF background);
    void PaintOuterArea(HDC dc, const RECT& clip, int x);
    // The text rows inside clip, coloured by the document's scanner (TxEditorView_Paint.cpp).
    void PaintTextRows(HDC dc, const RECT& clip, COLORREF background);
    // WM_TX_RESCAN: a paint found stored line states stale from firstLine to lastLine.
    void OnRescan(int firstLine, int lastLine);
    // The next slice of a long rescan, from its timer.
    void ContinueRescan();
    static constexpr UINT_PTR kRescanTimer = 102;
    // Where the long walks not finished yet go on, first line first: a rescan that comes
    // meanwhile starts a walk of its own and leaves the others waiting.
    std::set<int> rescanResumeLines;
    // Everything OnDraw paints, onto dc as it is.
    void PaintView(HDC dc, const RECT& clip);
    // The view's reference on the mark glyph strip of its cell size; released with the view.
    struct MarkGlyphsRef {
        class TxMarkGlyphs* strip = nullptr;
        MarkGlyphsRef() = default;
        MarkGlyphsRef(const MarkGlyphsRef&) = delete;
        MarkGlyphsRef& operator=(const MarkGlyphsRef&) = delete;
        ~MarkGlyphsRef();
        // The strip for the cell size, made with dc when there is none yet.
        TxMarkGlyphs* Update(int cellWidth, int cellHeight, HDC dc);
    } markGlyphs;

    // Input
public:
    // Keys and characters, the IME and the status panes (TxEditorView_Keys.cpp).
    int HandleNavigationKey(UINT key, bool ctrl, bool shift, int* steps);
    bool HandleCharInput(UINT ch, bool ctrl, bool shift);
    // Focus changes end a lead byte that waits for its trail byte.
    static void DropPendingLeadByte();
    // Enter: a derived view may take it first.
    virtual bool OnEnterKey() { return false; }
    bool ReconvertSelection();
    static void BuildReconvertString(struct tagRECONVERTSTRING* out, const char* text, unsigned n);
    void ShowPositionMessage(const TxFilePos* pos);
    void ShowCaretPositionMessage();
    void ClearStatusMessage();
    // The frame's position and code panes show the active view's caret now, not at the next idle
    // time (a message from another process or a dialog moves it with no idle time after).
    void RefreshCaretPanes();

    // The command dispatcher, the edit primitives and the keyboard macro (TxEditorView_Commands.cpp).
    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
    void OnEditCommand(UINT id);
    // The same command without recording it: for keys that the macro records as keys.
    bool RunUnrecordedCommand(UINT id);
    void OnUpdateEditCommand(CCmdUI* ui);
    // Keyboard-macro replay runs its commands through here.
    virtual void RunCommand(UINT id);
    bool ReplaceSelection(const char* bytes, int length, bool typing);
    bool ReplaceSelectionText(const std::string& text);
    bool InsertBlock(const std::string& text, int row, int column);
    bool ReplaceBlock(const RECT& rect, const std::string& text);
    bool DeleteBlock(const RECT& rect);
    bool MoveBlock(const RECT& rect, int row, int column);
    bool CheckEditable(bool quiet);
    bool CheckSelectionMode(int mode, bool quiet);
    void PlayKeyMacro(bool repaintEach);
    void ReplayMacroEvent(unsigned long event);

    // Movement and scrolling (TxEditorView_Move.cpp).
    void ScrollToRow(int row);
    void ScrollToSelection();
    void EnsureCaretVisible(bool horizontal, bool vertical);
    bool JumpToFileLine(int line, bool scroll);
    bool JumpToDisplayLine(int row, bool scroll);
    void ScrollByThirdPage(bool towardsStart);
    // A movement or scroll command; false for any other id.
    bool RunMoveCommand(UINT id);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT code, UINT repeat, UINT flags) override;
    LRESULT OnImeNotify(WPARAM command, LPARAM data) override;
    LRESULT OnImeRequest(WPARAM command, LPARAM data) override;
    bool InsertTypedTab(bool shift);
    bool CheckStreamForTyping();
    bool UpdateStatusPane(CCmdUI* ui);
    std::string CharCodePaneText();
    bool SelectionLocked() const;
    bool RunScrollCommand(UINT id);
    void AfterScrollCommand(int screenRow);
    // Scrolls sideways; the caret is kept in the window (as the option has it) unless it must stay.
    void ScrollColumnsBy(int delta, bool caretStays = false);
    bool RunBlockCommand(class TxEditorCommand* command, bool refusedIsSame);


    // Editing commands, jumps, selections, bookmarks, guides, smart indent and comments
    // (TxEditorView_Editing.cpp, TxEditorView_Jumps.cpp, TxEditorView_SmartIndent.cpp,
    // TxEditorView_Comment.cpp).
public:
    // The commands of those files; false for any other id.
    bool RunEditingCommands(UINT id);
    bool DeleteSelection();
    // Appends the indentation of a new line taken from pos's line; returns its width.
    int BuildIndentString(std::string& text, const TxFilePos& pos);
    bool InsertNewline(bool htmlBreak, bool noIndent);
    bool SelectWord();
    void SelectFileLines(bool includeEnd);
    void SelectDisplayLines(bool includeEnd);
    void SelectLines(bool includeEnd);
    void SelectAll();
    void SwapSelectionEnds();
    void RefreshView(bool centreCaret, bool repaint);
    bool ToggleBookmark(int kind);
    void NextBookmark();
    void PrevBookmark();
    void ClearAllBookmarks();
    void NextChangedLine();
    void PrevChangedLine();
    void JumpNextHeading();
    void JumpPrevHeading();
    void JumpToMatchingBracket(bool extend, bool byTokens);
    void SelectBracketContents(bool withBrackets);
    void JumpToMatchingConditional(bool forward);
    void JumpToLastChange();
    // mode 0 remove, 1 add, 2 toggle; a negative column is the caret's.
    bool SetGuideColumn(int mode, int column, bool redraw);
    bool ClearGuideColumns();
    bool IsGuideColumnAt(int column);
    void OnSmartIndentSelection();
    void OnSmartIndentFile();
    bool SmartIndentLines(int first, int last);
    int SmartIndentCaretLine();
    // The leading white space of a new line broken between keptEnd and caret; 1 when the blanks
    // after the caret stay.
    int GetSmartIndentString(std::string& out, const TxFilePos& keptEnd, const TxFilePos& caret);
    // Whether typing ch re-indents the caret line.
    bool IsElectricChar(UINT ch);
    // kind 0 line comment or keyword, 1 line comment, 2 block comment.
    bool CommentSelection(int kind);
    // kind 1 uncomment, 2 delete comments, any other the comments' contents.
    bool UncommentSelection(int kind);
    // The comment at the caret, or inside its markers.
    bool SelectComment(bool inside);
    virtual void OnGuideColumnChanged(int column, bool added) {}

protected:
    bool RunDeleteCommand(UINT id);
    bool RunLineCommand(UINT id);
    bool RunLetterCaseCommand(UINT id);
    bool RunJumpCommand(UINT id);
    bool RunSmartIndentCommand(UINT id);
    bool RunCommentCommand(UINT id);
    // Deletes from a to b as one delete command.
    bool DeleteRange(const TxFilePos& a, const TxFilePos& b, bool mergeable);
    bool ConvertLetterCaseAtCaret(int kind);
    // Runs a command and applies its hint; false when it did nothing.
    bool ExecuteWithHint(class TxEditorCommand* command);
    // The line the jump searches start from.
    int CurrentSearchLine();
    // A jump landed at pos: scrolled, repainted, reported.
    void LandJump(const TxFilePos& pos, bool wrapped);
    void LandJumpSelection(const TxFilePos& from, const TxFilePos& to, bool wrapped);
    void FailJump(const char* message);
    bool JumpByHeadingPattern(bool forward, const char* patterns);
    bool JumpByLabel(bool forward);
    bool JumpByBlock(bool forward);
    // In a markup document a bracket jump that found no bracket goes to the matching tag, or
    // with extend selects the tag pair; false when there is none.
    bool JumpToMatchingTagInstead(bool extend);
    void BroadcastGuideChange(const void* property);
    // The selected rectangle, when there is one with width; a rectangle without width turns
    // back into the stream mode.
    bool CommentRectangle(struct TxRect* rect);
    // The language's column guides inside clip, over what the paint drew.
    void PaintGuideLines(HDC dc, const RECT& clip);
    // Completion (TxEditorView_Complete.cpp).
public:
    bool ExpandAbbreviation();
    bool CompleteKeyword();
    // range 0: the rows of the "HowFar" setting; directions bit 1 above, bit 0 below.
    bool CompleteWord(int range, int directions);
    // The completion commands; false for any other id.
    bool RunCompleteCommands(UINT id);
    virtual bool OnExpandAbbreviation(const std::string& word, std::string& expansion) { return !expansion.empty(); }
    virtual void AddKeywordCandidates(const std::string& prefix, std::vector<std::string>* list) {}
    virtual void AddWordCandidates(const std::string& prefix, std::map<std::string, int>& words, int limit) {}
    bool OpenCompletePopup(std::vector<std::string> candidates, int longest, const std::string& prefix,
                           TextScanner* scanner, int state, std::map<std::string, TxCandidateMarkers> markers);
    void DismissCompletePopup();
    // WM_TX_CLOSEPOPUP: the pop-up that asked to close goes (a newer one stays).
    void OnClosePopup();
    // This view's open pop-up, or null.
    class TxCompletePopup* CompletePopup() const;
    // The key, character, wheel and command handlers ask these first: true when the pop-up took it.
    bool PopupTakesKey(UINT key, UINT flags, bool ctrl, bool shift);
    bool PopupTakesChar(UINT* ch, bool ctrl, bool shift);
    bool PopupTakesWheel(UINT flags, short delta);
    bool PopupTakesCommand(UINT id);
    bool PopupTakesUpdate(CCmdUI* ui);
    // Puts a chosen candidate in place of the prefix before the caret (typing), places the
    // selection by its markers and records it in the keyboard macro; false when refused.
    bool InsertCandidate(const std::string& candidate, const std::string& prefix, const TxCandidateMarkers* markers);
    // Undo or redo as the view's own commands do it (selection dropped, hint applied): the command
    // undone or redone, or null.
    class TxEditorCommand* ReplayHistory(bool redo);

protected:
    // The paged menu when the pop-up cannot be made: the chosen index, or -1.
    int ChooseCandidateFromMenu(const std::vector<std::string>& candidates, TextScanner* helpScanner, int state);

    // Search (TxEditorView_Search.cpp).
public:
    // Searches from start (none: from the selection) and selects the match with the caret at its
    // start; a search_result code. The skip flag passes over an empty match right at the start.
    int FindAndSelectForward(const std::string& text, bool matchCase, int mode, const TxFilePos* start,
                             bool forceSkip, std::uint32_t fuzzyBits);
    int FindAndSelectBackward(const std::string& text, bool matchCase, int mode, const TxFilePos* start,
                              bool forceSkip, std::uint32_t fuzzyBits);
    // The same for the selected text, the word at the caret or the character there (handed back).
    int FindWordAndSelectForward(std::string& word, bool matchCase, int mode, std::uint32_t fuzzyBits);
    int FindWordAndSelectBackward(std::string& word, bool matchCase, int mode, std::uint32_t fuzzyBits);
    // Replaces the selection when it is exactly a match; true when it was one.
    bool ReplaceCurrentMatch(const std::string& text, const std::string& replacement, bool matchCase, int mode,
                             std::uint32_t fuzzyBits);
    // Replacements made, 0, or a negative search_result code.
    int ReplaceAllInFile(const std::string& text, const std::string& replacement, bool matchCase, int mode,
                         std::uint32_t fuzzyBits);
    int ReplaceAllFromCaret(const std::string& text, const std::string& replacement, bool matchCase, int mode,
                            std::uint32_t fuzzyBits);
    int ReplaceAllInSelection(const std::string& text, const std::string& replacement, bool matchCase, int mode,
                              std::uint32_t fuzzyBits);
    // Scrolls so that the dialog window does not cover the selection.
    void KeepMatchVisible(HWND dialog);
    void HighlightSearch(const std::string& text, bool matchCase, int mode, std::uint32_t fuzzyBits);
    void ClearSearchHighlight();
    // The find text a search dialog opens with; selectionTaken tells the replace dialog that the
    // view made or kept a one-line selection for it.
    std::string GetInitialFindText(bool forReplace, bool* selectionTaken);
    // Reports a search_result code for text in the message pane.
    static void ShowSearchResult(int code, const std::string& text);
    virtual void OnSearchBegin() {}
    virtual void OnSearchEnd() {}
    virtual void OnJumpResult(bool found) {}
    // What the search dialogs may scan across files for this view (the caller owns it); the
    // editor view offers none.
    virtual class TxScanTarget* GetScanTarget() { return nullptr; }
    // The search commands and their menu state; false for any other id.
    bool RunSearchCommands(UINT id);
    bool UpdateSearchCommand(CCmdUI* ui);

protected:
    int FindAndSelect(bool forward, const std::string& text, bool matchCase, int mode, const TxFilePos* start,
                      bool forceSkip, std::uint32_t fuzzyBits);
    int FindWordAndSelect(bool forward, std::string& word, bool matchCase, int mode, std::uint32_t fuzzyBits);
    int RunReplaceAll(TxFilePos from, TxFilePos to, const std::string& text, const std::string& replacement,
                      bool matchCase, int mode, std::uint32_t fuzzyBits, bool applyHint);
    void FindNextCommand(bool forward);
    void FindWordCommand(bool forward);
    void OtherPaneCommand(UINT id);
    void GotoLineCommand();
    void ShowFindDialogCommand(bool replace);

    // Clipboard, undo and redo (TxEditorView_Clipboard.cpp).
public:
    // The clipboard, undo and redo commands; false for any other id.
    bool RunClipboardCommands(UINT id);
    // Copies the selection; false when the clipboard could not take it.
    bool SetClipboardText(bool append);
    // The selection's bytes, line ends as CR LF with crlf; the byte count.
    int CopySelectionBytes(std::string& out, bool crlf);
    HGLOBAL CopySelectionToGlobal(bool crlf);
    static UINT RegisterColumnFormat();
    // Puts the column-block marker and its display text on the open clipboard.
    static void MarkColumnClipboard();
    // Incoming bytes with the document's line ends (flags of view/PastedText.h).
    std::string NormalizePastedText(const std::string& bytes, int flags);
    void PasteText(const std::string& text, bool column);
    bool Undo();
    bool Redo();
    void ApplyCaretHint();

protected:
    // The text about to be copied; a derived view may change it.
    virtual void OnCopyText(std::string& text) {}
    // The clipboard's text as bytes and whether it is a column block; false when it did not open.
    bool ClipboardBytes(std::string& out, bool* column);
    void Paste();
    void PasteAsLine();
    bool CopyToClipboard(bool append);
    void CutToClipboard(bool append);
    void DeselectAfterCopy();
    void ReplaceSelectionKeepingStart(const std::string& text);

    // Mouse and context menu (TxEditorView_Mouse.cpp).
public:
    // ViewHitRegion bits of a client point (view/MouseRegion.h).
    unsigned HitTestRegion(POINT client) const;
    void HideMousePointer();
    void RestoreMousePointer(bool onlyWhenMoved);
    void EndTracking();
    int GetWordSpanAt(TxFilePos pos, TxFilePos* start, TxFilePos* end, bool wordsOnly);
    void WordDragTo(POINT client);
    // A pop-up over the view took a click pressed at this message time and screen point: the
    // second click of a double click there is the pop-up's, not the text's.
    void LeaveDoubleClickToPopup(DWORD time, POINT screen);
    int TrackOriginLine() const { return trackOriginLine; }
    int MenuColumn() const { return menuColumn; }

protected:
    bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMButtonDown(UINT flags, CPoint point) override;
    void OnMButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnContextMenu(HWND window, CPoint screenPoint) override;
    void OnCaptureChanged(HWND newCapture) override;
    // A derived view may take a double click on a word (true: no word drag follows).
    virtual bool OnWordDoubleClick(POINT client) { return false; }
    // A derived view may suppress the context menu or change it before it shows.
    virtual bool PreContextMenu(POINT screen) { return false; }
    virtual void CustomizeContextMenu(HMENU menu, unsigned region) {}
    void OnTrackTimer();
    void BeginTracking(int state, POINT point, UINT milliseconds);
    void TrackTo(POINT point);
    void SetPointerShape(POINT client);
    void CaretAlongRow(int x, bool extend);
    void SelectOriginFileLine();
    void StartLayoutDrag(int column);
    void ShowLayoutWidth(int column);
    // Moves the inverted layout-width line to column (-1: removes it).
    void DrawLayoutLine(int column);
    bool IsWheelOwnScrollBar(HWND window) const;
    int trackOriginLine = 0;
    int trackOriginSpan = 0;
    // The selection origin that trackOriginSpan measures the word from.
    TxFilePos trackOriginWordAt{-1, 0};
    int lastMouseX = -1;
    int lastMouseY = -1;
    int layoutLineColumn = -1;
    TxClickTail popupClickTail;
    // Whether a press at client point is the rest of a pop-up's double click (then ignored).
    bool PopupTakesPress(POINT client);

    // Open URL (TxEditorView_Url.cpp).
public:
    // The selection within one line, or the URL or mail address at the caret (selected with select).
    bool GetTextAtCursor(std::string& out, bool select);
    void OpenUrlAtCursor();

    // Drag and drop (TxEditorView_Drop.cpp).
public:
    // The drop target's calls, in client coordinates; effects are DROPEFFECT_* values.
    DWORD OnDragOver(class COleDataObject* data, DWORD keyState, POINT client);
    void OnDragLeave();
    bool OnDrop(class COleDataObject* data, DWORD effect, POINT client);
    // Starts an OLE drag of the selection from a press at client; false when no drag ran.
    bool DragSelection(POINT client);
    // The view dragging anywhere in the program, null when none.
    static TxEditorView* DragSourceView();
    // Makes a view the dragging one while it lives (the drop-handled flag cleared).
    class DragScope {
    public:
        explicit DragScope(TxEditorView* view);
        ~DragScope();
        DragScope(const DragScope&) = delete;
        DragScope& operator=(const DragScope&) = delete;
        // A view of the dragging view's document took the drop as a move of its own.
        bool DropHandled() const;
    };

protected:
    void RegisterDropTarget();
    void RevokeDropTarget();
    // Draws the drop caret at a display position, or removes it (null).
    void DrawDropCaret(const TxDisplayPos* at);
    void ShowDropCaretAt(POINT client);
    bool DropInsideSource(TxEditorView* source, POINT client);
    bool MoveDroppedSelection(TxEditorView* source, POINT client, const TxFilePos& target, bool column);
    void InsertDroppedFiles(class COleDataObject* data, POINT client, bool shift);
    // A derived view may write the dropped paths itself (true: they are joined as it left them).
    virtual bool FormatDroppedFiles(std::vector<std::string>& paths) { return false; }
    void ActivateAfterDrop(bool shift);
    // UTF-16 text as code page 932 bytes; a status message when characters had no form.
    void ReadWideAsBytes(const std::u16string& wide, std::string& out);
    // A CF_TEXT block's bytes. In another program's text a lead byte left alone at its end becomes
    // "?", with the same message, so that it cannot pair with the text after the insertion; this
    // program's own text is taken byte for byte.
    bool ReadTextAsBytes(HGLOBAL block, bool foreign, std::string& out);
    struct DropTargetRef {
        class TxViewDropTarget* target = nullptr;
        DropTargetRef() = default;
        DropTargetRef(const DropTargetRef&) = delete;
        DropTargetRef& operator=(const DropTargetRef&) = delete;
        ~DropTargetRef();
    } dropTarget;
    TxDisplayPos dropCaretPos;
    bool dropCaretShown = false;
    // Ruled lines, HTML commands and text transformations (TxEditorView_RuledLines.cpp,
    // TxEditorView_Html.cpp, TxEditorView_Transform.cpp); each Run function is false for other ids,
    // and RunTransformCommands offers an id to all of them.
public:
    bool RunRuledLineCommands(UINT id);
    void DrawRuledLine(bool draw);
    void DrawRuledLineRight(bool draw);
    void DrawRuledLineUp(bool draw);
    void DrawRuledLineDown(bool draw);
    void SetLineDrawType(int type);
    static int LineDrawType();
    void ConvertNecRuledLines();
    bool RunHtmlCommands(UINT id);
    void JumpToMatchingTag();
    void JumpToNextTag();
    void JumpToPreviousTag();
    void SelectTag();
    void DeleteTags();
    void DeleteTagPair();
    void RunHtmlConversion(int kind);
    void SelectTextBetweenTags();
    void SelectTagPairRange(bool outside);
    bool RunTransformCommands(UINT id);
    void ChangeLineEnds(int lineEnd);
    void SetFileKanjiCode(int code);
    void ConvertSelectionFromCode(int code);
    void InsertControlCode();
    void ConvertCharactersWithDialog(int direction);
    void ConvertCharacters(int kind);
    void QuoteLines(bool insert);
    void OrderLines(UINT id);
    void AlignLines(int alignment);
    void InsertDateTime(bool date, bool time);
    void CycleLayout();
    void InsertNewlinesAtWraps();
    void InsertRgbValue();
    void TransposeChars();
    void TransposeWords();
    void TransposeLines();
    void JoinLines(const char* replacement);
    void InsertTabOrSpaces();
    void InsertSpacesToGuide();
    void InsertHtmlLineBreak();

protected:
    void StepRuledLine(int direction, bool draw);
    bool RunHtmlCommand(int kind);
    bool ExecuteHtmlCommand(class TxEditorHtmlCommand* command);
    using TxTagRangeFinder = bool (*)(TxEditorDoc* doc, const TxFilePos& pos, struct TxTextRange* range);
    bool SelectRangeAtSelection(TxTagRangeFinder find, const char* failure);
    using TxTagPairFinder = int (*)(TxEditorDoc* doc, const TxFilePos& pos, struct TxTextRange* tag,
                                    struct TxTextRange* partner, int kind, int* side);
    int FindTagPairAtSelection(TxTagPairFinder find, struct TxTextRange* tag, struct TxTextRange* partner, int* side);
    void SelectFoundTag(bool found, const struct TxTextRange& tag, const char* failure);
    int SelectionDirection() const;
    int SelectionStartColumn() const;
    bool RunTransformCommand(class TxEditorCommand* command);

    // Printing (TxEditorView_Print.cpp).
public:
    void OnFilePrint(UINT id) override;
    bool OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    using CView::OnPrepareDC;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Print preview (57609): the pages in a preview window over the frame.
    void OnFilePrintPreview() override;
    void DoPrintPreview();
    // The last run asked for a start page past the end of the text.
    bool PrintStartBeyondEnd() const { return printBeyondEnd; }

protected:
    // Frees the pages of the current run; the view may close with a preview still up.
    void EndPrintRun();
    struct TxPrintRun* printRun = nullptr;  // from OnBeginPrinting to OnEndPrinting
    bool printBeyondEnd = false;
};

// Status-line texts and the failure beep of view commands.
void BeepIfAllowed();
void ShowStatusMessage(const char* text, int flag = 0);
void ShowStatusError(const char* text);
