// The editor view: one window per splitter pane that shows a document, holds its caret and
// selection and turns the document's hints into scrolling and repainting.
//
// What the view needs from its frame goes through the framework: the status line is the
// top-level frame's CFrameWnd::SetMessageText, the active view is CFrameWnd's, and the splitter
// is the CSplitterWnd the view is a pane of. The frame reaches the view through the public
// members below (MoveCaretToLine for WM_TX_GOTOLINE, the caret and selection queries).
#pragma once

#include <windows.h>

#include <string>

#include "document/DocObserver.h"
#include "document/TextPosition.h"
#include "framework/GdiObjects.h"
#include "framework/View.h"
#include "view/SelectionModel.h"
#include "view/TickClock.h"
#include "view/ViewGeometry.h"

class TxEditorDoc;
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
    // width question of window-width wrapping.
    void OnDocUpdate(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) override;
    bool GetWrapWidth(unsigned* resizeStamp, int* columns) const override;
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
    // Scrolls so that topRow and leftColumn become row and column (clamped).
    void ScrollTo(int row, int column);

    // Geometry.
    TxViewGeometry Geometry() const;
    int ColumnToX(int column) const { return marginWidth + (column - leftColumn) * charWidth; }
    int RowToY(int row) const { return rulerHeight + (row - topRow) * lineHeight; }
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
    int rescanResumeLine = -1;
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

    // The command dispatcher, the edit primitives and the keyboard macro (TxEditorView_Commands.cpp).
    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
    void OnEditCommand(UINT id);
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
    // ScrollTo, then the other panes of the splitter row and column follow.
    void ScrollWithPanes(int row, int column);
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
    void ScrollColumnsBy(int delta);
    bool RunBlockCommand(class TxEditorCommand* command, bool refusedIsSame);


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

protected:
    void StepRuledLine(int direction, bool draw);
    bool RunHtmlCommand(int kind);
    int SelectionDirection() const;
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
    // The last run asked for a start page past the end of the text.
    bool PrintStartBeyondEnd() const { return printBeyondEnd; }

protected:
    struct TxPrintRun* printRun = nullptr;  // from OnBeginPrinting to OnEndPrinting
    bool printBeyondEnd = false;
};

// Status-line texts and the failure beep of view commands.
void BeepIfAllowed();
void ShowStatusMessage(const char* text, int flag = 0);
void ShowStatusError(const char* text);
