// The view paints for real: OnDraw of a real view on a document with known text, into a
// 32-bpp DIB, with the font and colours pinned; cells probed from tables. Also the glyph strip
// itself, the stored line states and the rescan a paint posts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "framework/TxMessages.h"
#include "language/CScanner.h"
#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/ScreenCopy.h"
#include "view/MarkGlyphShapes.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/TxMarkGlyphs.h"

namespace {

// Colours no two entries share, none of them the system's.
constexpr COLORREF kBack = 0xF0F0F0;
constexpr COLORREF kText = 0x202020;
constexpr COLORREF kComment = 0x00A000;
constexpr COLORREF kString = 0xA00000;
constexpr COLORREF kKeyword = 0x0000C0;
constexpr COLORREF kSelText = 0xFFFFFE;
constexpr COLORREF kSelBack = 0x804000;
constexpr COLORREF kAccentText = 0x00FFFF;
constexpr COLORREF kAccentBack = 0x400040;
constexpr COLORREF kTabMark = 0x0080FF;
constexpr COLORREF kNewlineMark = 0xFF00FF;
constexpr COLORREF kRulerText = 0x101080;
constexpr COLORREF kRulerBack = 0xC0E0E0;
constexpr COLORREF kBookmark = 0x30C030;
constexpr COLORREF kChangedBack = 0xA0A0FF;

void PinColors() {
    for (std::uint32_t& c : g_classColors) c = kText;
    g_classColors[1] = kComment;
    g_classColors[2] = kString;
    g_classColors[8] = kKeyword;
    for (std::uint32_t& c : g_lineMarkColors) c = kBack;
    g_colorReadOnlyBack = kBack;
    g_colorSelText = kSelText;
    g_colorSelBack = kSelBack;
    g_colorAccentText = kAccentText;
    g_colorAccentBack = kAccentBack;
    g_colorTabMark = kTabMark;
    g_colorFullSpaceMark = kTabMark;
    g_colorHalfSpaceMark = kTabMark;
    g_colorNewlineMark = kNewlineMark;
    g_colorRulerText = kRulerText;
    g_colorRulerBack = kRulerBack;
    g_colorRulerShadow = 0x808080;
    g_colorOuterArea = 0x606060;
    g_colorMarkerArea = 0xFFFFFFFF;
    g_colorChangedLineBack = kChangedBack;
    g_colorChangedLineNumber = kRulerText;
    g_colorLineCursor = 0x000000;
    for (std::uint32_t& c : g_bookmarkColors) c = kBookmark;
    FreeBookmarkBrushes();
}

// The options the probes assume; each test changes what it needs.
void PaintDefaults() {
    g_optShowRuler = 1;
    g_optLineNumberMode = 3;
    g_optShowMarks = 0;
    g_optLineCursor = 0;
    g_optColumnCursor = 0;
    g_optMarkCaretLine = 0;
    g_changedLineMode = 0;
    g_optShowOuterArea = 0;
    g_optLineSpacing = 0;
    g_optSolidLineCursor = 0;
    g_optLineCursorInactive = 0;
}

using Picture = ClientPixels;

using PaintView = editor_rig::View;

class ViewPaint : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        PaintDefaults();
        view_ = View();
        // A client of about 420 x 260 for the view.
        CRect outer = Frame()->GetWindowRect();
        CRect inner = view_->GetClientRect();
        Frame()->MoveWindow(CRect(0, 0, outer.Width() - inner.Width() + 420, outer.Height() - inner.Height() + 260));
        Pump();
        CRect client = view_->GetClientRect();
        kWidth = client.Width();
        kHeight = client.Height();
    }

    void Open(const std::string& text, bool scanned = true) {
        doc_ = Doc();
        doc_->SetScanner(scanned ? &scanner_ : nullptr);
        Load(text);
        Refresh();
    }

    // A text longer than one rescan slice, painted, then a block comment opened on its first
    // line and painted again: the rescan that paint asked for, taken off the queue, and the
    // text's last line; null when the paint asked for none.
    TxTextLine* OpenLongCommentedText(MSG* rescan) {
        std::string text = "x";
        for (int i = 0; i < TxEditorDoc::kRescanSliceLines + 100; ++i) text += "\r\ny";
        Open(text);
        Paint();
        while (PeekMessageA(rescan, view_->m_hWnd, WM_TX_RESCAN, WM_TX_RESCAN, PM_REMOVE)) {
        }
        TxFilePos end;
        doc_->InsertText(TxFilePos{0, 1}, &end, 3, " /*");
        Paint();
        if (!PeekMessageA(rescan, view_->m_hWnd, WM_TX_RESCAN, WM_TX_RESCAN, PM_REMOVE)) return nullptr;
        return doc_->GetLine(doc_->LineCount() - 1);
    }

    // Answers messages, timers included, until the line holds the state; 5 s at most.
    bool PumpUntilState(TxTextLine* line, int state) {
        const DWORD start = GetTickCount();
        while (line->ScanState() != state && GetTickCount() - start < 5000) {
            Pump();
            Sleep(1);
        }
        return line->ScanState() == state;
    }

    // Options changed: metrics again, colours pinned again.
    void Refresh() {
        view_->RecalcMetrics();
        PinColors();
    }

    // Pixels of one OnDraw into a bitmap of the view's client size.
    Picture Paint() {
        return ToClientPixels(kWidth, kHeight, DrawPixels(kWidth, kHeight, [&](HDC memory) {
                                  PatBlt(memory, 0, 0, kWidth, kHeight, BLACKNESS);
                                  CDC dc;
                                  dc.Attach(memory);
                                  view_->OnDraw(&dc);
                                  dc.Detach();
                              }));
    }

    // The cell box of display column and row in client pixels.
    RECT Cell(int row, int column, int columns = 1) const {
        const int x = view_->ColumnToX(column);
        const int y = view_->RowToY(row);
        return RECT{x, y, x + columns * view_->CharWidth(), y + view_->LineHeight()};
    }

    int kWidth = 0;
    int kHeight = 0;
    TxCScanner scanner_;
    PaintView* view_ = nullptr;
    editor_rig::Doc* doc_ = nullptr;
};

TEST_F(ViewPaint, FontCellsArePinnedForTheProbes) {
    Open("x");
    // "Terminal" resolves to IPA Gothic here: 7 x 14 cells, double-byte glyphs two cells.
    EXPECT_EQ(7, view_->CharWidth());
    EXPECT_EQ(14, view_->LineHeight());
    EXPECT_GT(view_->RulerHeight(), 0);
    EXPECT_GT(view_->MarginWidth(), 4 * view_->CharWidth());
}

TEST_F(ViewPaint, TokensTakeTheColoursOfTheirClasses) {
    Open("int a; /* note */ \"str\" b\r\n");
    Picture picture = Paint();
    const struct {
        const char* name;
        int column, columns;
        COLORREF shown;
    } cases[] = {
        {"keyword int", 0, 3, kKeyword},
        {"identifier a", 4, 1, kText},
        {"comment", 7, 10, kComment},
        {"string", 18, 5, kString},
        {"identifier b", 24, 1, kText},
    };
    const COLORREF all[] = {kKeyword, kText, kComment, kString};
    for (const auto& c : cases) {
        RECT cells = Cell(0, c.column, c.columns);
        EXPECT_GT(picture.Count(cells, c.shown), 3) << c.name;
        for (COLORREF other : all) {
            if (other != c.shown) {
                EXPECT_EQ(0, picture.Count(cells, other)) << c.name;
            }
        }
        EXPECT_GT(picture.Count(cells, kBack), 0) << c.name;
    }
}

TEST_F(ViewPaint, CommentOverLinesKeepsItsColourOnTheNextLineAndStoresStates) {
    Open("a /* open\r\nstill inside\r\nend */ int\r\n");
    Picture picture = Paint();
    EXPECT_GT(picture.Count(Cell(1, 0, 12), kComment), 10);
    EXPECT_EQ(0, picture.Count(Cell(1, 0, 12), kText));
    EXPECT_GT(picture.Count(Cell(2, 7, 3), kKeyword), 3);
    EXPECT_EQ(TxCScanner::kBlockComment, doc_->GetLine(0)->ScanState());
    EXPECT_EQ(TxCScanner::kBlockComment, doc_->GetLine(1)->ScanState());
    EXPECT_EQ(TxCScanner::kNormal, doc_->GetLine(2)->ScanState());
}

TEST_F(ViewPaint, AStaleStoredStateIsRepaintedRightAndPostsARescan) {
    Open("x\r\ny\r\nint z\r\nw\r\n");
    Paint();
    MSG msg;
    while (PeekMessageA(&msg, view_->m_hWnd, WM_TX_RESCAN, WM_TX_RESCAN, PM_REMOVE)) {
    }
    const int pending = doc_->LanguageState().pendingRescans;
    // Line 1 opens a comment; the stored end states below it are now stale.
    TxFilePos end;
    doc_->InsertText(TxFilePos{1, 1}, &end, 3, " /*");
    Picture picture = Paint();
    EXPECT_GT(picture.Count(Cell(2, 0, 5), kComment), 5);
    EXPECT_EQ(0, picture.Count(Cell(2, 0, 5), kKeyword));
    ASSERT_TRUE(PeekMessageA(&msg, view_->m_hWnd, WM_TX_RESCAN, WM_TX_RESCAN, PM_NOREMOVE));
    EXPECT_EQ(1u, msg.wParam);
    EXPECT_EQ(4, static_cast<int>(msg.lParam));  // the comment stays open to the end
    EXPECT_EQ(pending + 1, doc_->LanguageState().pendingRescans);
    view_->OnRescan(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    EXPECT_EQ(pending, doc_->LanguageState().pendingRescans);
}

TEST_F(ViewPaint, ALongRescanFinishesFromATimerAfterItsFirstSlice) {
    MSG rescan;
    TxTextLine* last = OpenLongCommentedText(&rescan);
    ASSERT_NE(nullptr, last);
    // The load's own walk may have reached the end already: what counts is that the comment's
    // state arrives there only after the first slice.
    const int before = last->ScanState();
    ASSERT_NE(TxCScanner::kBlockComment, before);
    view_->OnRescan(static_cast<int>(rescan.wParam), static_cast<int>(rescan.lParam));
    EXPECT_EQ(before, last->ScanState()) << "the first slice stops short of the end";
    EXPECT_TRUE(PumpUntilState(last, TxCScanner::kBlockComment));
}

// A short rescan between two slices of a long one: the long walk still reaches the end.
TEST_F(ViewPaint, ARescanBetweenTheSlicesOfALongOneLeavesItGoingOn) {
    MSG rescan;
    TxTextLine* last = OpenLongCommentedText(&rescan);
    ASSERT_NE(nullptr, last);
    ASSERT_NE(TxCScanner::kBlockComment, last->ScanState());
    view_->OnRescan(static_cast<int>(rescan.wParam), static_cast<int>(rescan.lParam));
    // The next paint's rescan finds the first lines already right and ends at once.
    view_->OnRescan(0, 0);
    EXPECT_TRUE(PumpUntilState(last, TxCScanner::kBlockComment));
}

TEST_F(ViewPaint, StreamSelectionFillsItsCellsAndTheFirstRowsLineBreak) {
    Open("abcdef\r\nghijkl\r\nmnopqr\r\n", false);
    view_->SetDrawActive(true);
    view_->SetSelection(TxFilePos{0, 2}, TxFilePos{1, 3});
    Picture picture = Paint();
    const struct {
        const char* name;
        int row, column;
        bool selected;
    } cases[] = {
        {"before the selection", 0, 1, false}, {"first selected byte", 0, 2, true}, {"first row's line break", 0, 6, true},
        {"second row start", 1, 0, true},      {"last selected byte", 1, 2, true},  {"after the selection", 1, 3, false},
        {"last row's line break", 1, 6, false}, {"row below", 2, 0, false},
    };
    for (const auto& c : cases) {
        RECT cell = Cell(c.row, c.column);
        EXPECT_EQ(c.selected, picture.Count(cell, kSelBack) > 0) << c.name;
        EXPECT_EQ(c.selected, picture.Count(cell, kBack) == 0) << c.name;
    }
    // Inactive, the selection is not shown.
    view_->SetDrawActive(false);
    EXPECT_EQ(0, Paint().Count(Cell(0, 2, 4), kSelBack));
}

TEST_F(ViewPaint, ControlBytesShowInTheAccentColours) {
    Open("a\x1b" "b\x01" "c\r\n", false);
    Picture picture = Paint();
    for (int column : {1, 3}) {
        EXPECT_GT(picture.Count(Cell(0, column), kAccentBack), 0) << column;
        EXPECT_GT(picture.Count(Cell(0, column), kAccentText), 0) << column;
        EXPECT_EQ(0, picture.Count(Cell(0, column), kBack)) << column;
    }
    EXPECT_EQ(0, picture.Count(Cell(0, 0), kAccentBack));
    EXPECT_EQ(0, picture.Count(Cell(0, 2), kAccentBack));
}

TEST_F(ViewPaint, MarksForTabsAndLineEndsComeFromTheGlyphStrip) {
    g_optShowMarks = 0x1F;
    Open("a\tb\r\nc\nd", false);
    doc_->SetTabWidth(12);
    Refresh();
    Picture picture = Paint();
    // The tab after "a" spans 11 cells: the arrow and a dot in every further cell.
    for (int column = 1; column < 12; ++column)
        EXPECT_GT(picture.Count(Cell(0, column), kTabMark), 0) << "tab cell " << column;
    EXPECT_GT(picture.Count(Cell(0, 13), kNewlineMark), 0) << "CR LF";
    EXPECT_GT(picture.Count(Cell(1, 1), kNewlineMark), 0) << "LF";
    EXPECT_GT(picture.Count(Cell(2, 1), kNewlineMark), 0) << "end of file";
    EXPECT_EQ(0, picture.Count(Cell(0, 14, 10), kNewlineMark)) << "nothing after the mark";
    g_optShowMarks = 0;
    Picture plain = Paint();
    EXPECT_EQ(0, plain.Count(Cell(0, 1, 11), kTabMark));
    EXPECT_EQ(0, plain.Count(Cell(0, 13), kNewlineMark));
}

TEST_F(ViewPaint, MarginNumbersBookmarksAndChangedLines) {
    g_changedLineMode = 1;
    Open("one\r\ntwo\r\nthree\r\n", false);
    doc_->GetLine(1)->SetBookmark(1);
    Picture picture = Paint();
    const int margin = view_->MarginWidth();
    for (int row = 0; row < 3; ++row) {
        RECT cell = {0, view_->RowToY(row), margin - 2, view_->RowToY(row) + view_->LineHeight()};
        EXPECT_GT(picture.Count(cell, kRulerText), 3) << "number on row " << row;
    }
    RECT bookmarked = {1, view_->RowToY(1), margin - 2, view_->RowToY(2)};
    EXPECT_GT(picture.Count(bookmarked, kBookmark), (margin - 6) * 8) << "bookmark glyph";
    RECT plain = {1, view_->RowToY(0), margin - 2, view_->RowToY(1)};
    EXPECT_EQ(0, picture.Count(plain, kBookmark));
    // Without numbers a changed line's margin cell takes the changed-line colour.
    g_optLineNumberMode = 0;
    // The load's insertion marked every line; only line 2 counts as changed here.
    for (TxTextLine* line = doc_->Head(); line; line = line->next) line->flags &= ~line_flags::kChanged;
    doc_->GetLine(2)->flags |= line_flags::kChanged;
    Refresh();
    Picture marks = Paint();
    RECT changed = {0, view_->RowToY(2), view_->MarginWidth() - 2, view_->RowToY(3)};
    EXPECT_GT(marks.Count(changed, kChangedBack), 0);
    RECT unchanged = {0, view_->RowToY(0), view_->MarginWidth() - 2, view_->RowToY(1)};
    EXPECT_EQ(0, marks.Count(unchanged, kChangedBack));
}

TEST_F(ViewPaint, RulerShowsTheScaleOnItsOwnColours) {
    Open("x", false);
    Picture picture = Paint();
    const int top = 0;
    const int bottom = view_->RulerHeight() - 4;
    auto column = [&](int c) {
        const int x = view_->ColumnToX(c);
        return RECT{x, top, x + view_->CharWidth(), bottom};
    };
    // '+' at column 4 and the digit '1' at 9 have more ink than a '-'.
    const int dash = picture.Count(column(0), kRulerText);
    EXPECT_GT(dash, 0);
    EXPECT_GT(picture.Count(column(4), kRulerText), dash);
    EXPECT_GT(picture.Count(column(9), kRulerText), dash);
    EXPECT_GT(picture.Count(column(2), kRulerBack), 0);
    EXPECT_EQ(0, picture.Count(column(2), kBack));
}

TEST_F(ViewPaint, LineCursorStylesOnTheCaretRow) {
    Open("a\r\n\r\nb\r\n", false);
    view_->SetDrawActive(true);
    view_->MoveCaretTo(TxFilePos{1, 0}, false, true);
    const COLORREF kCursorBack = 0x80FFFF;
    const int left = view_->MarginWidth();
    const int top = view_->RowToY(1);
    const int bottom = top + view_->LineHeight() - 1;
    const int width = kWidth - left;
    auto line = [&](int y) { return RECT{left, y, kWidth, y + 1}; };
    const struct {
        const char* name;
        int style;
        bool solid;
        int topInk, bottomInk, leftInk;  // pixels of the cursor colour on each edge, at least
    } cases[] = {
        {"underline, dotted", 1, false, 0, width / 2 - 2, 0},
        {"underline, solid", 1, true, 0, width - 2, 0},
        {"box, dotted", 2, false, width / 2 - 2, width / 2 - 2, view_->LineHeight() / 2 - 1},
        {"box, solid", 2, true, width - 2, width - 2, view_->LineHeight() - 2},
    };
    for (const auto& c : cases) {
        g_optLineCursor = c.style;
        g_optSolidLineCursor = c.solid;
        g_colorLineCursor = 0x000000;
        Picture picture = Paint();
        const int topInk = picture.Count(line(top), 0x000000);
        EXPECT_GE(topInk, c.topInk) << c.name;
        if (c.topInk == 0) {
            EXPECT_EQ(0, topInk) << c.name;
        }
        EXPECT_GE(picture.Count(line(bottom), 0x000000), c.bottomInk) << c.name;
        EXPECT_GE(picture.Count(RECT{left, top, left + 1, bottom + 1}, 0x000000), c.leftInk) << c.name;
        // Rows without the caret show nothing of it.
        EXPECT_EQ(0, picture.Count(line(view_->RowToY(2) + view_->LineHeight() - 1), 0x000000)) << c.name;
    }
    g_optLineCursor = 3;
    g_colorLineCursorBack = kCursorBack;
    Picture picture = Paint();
    EXPECT_EQ(width * view_->LineHeight(), picture.Count(RECT{left, top, kWidth, bottom + 1}, kCursorBack));
    EXPECT_EQ(0, picture.Count(RECT{left, view_->RowToY(2), kWidth, view_->RowToY(3)}, kCursorBack));
    g_optLineCursor = 0;
    g_optSolidLineCursor = 0;
}

TEST_F(ViewPaint, ColumnCursorIsADottedLineAtTheCaretColumn) {
    Open("abc\r\nabc\r\nabc\r\n", false);
    view_->SetDrawActive(true);
    view_->MoveCaretTo(TxFilePos{1, 2}, false, true);
    g_optColumnCursor = 1;
    Picture picture = Paint();
    const int x = view_->ColumnToX(2);
    const int rows = 3 * view_->LineHeight();
    const int top = view_->RowToY(0);
    // Half the pixels of the line are XORed to the cursor colour (black on the background).
    const int ink = picture.Count(RECT{x, top + rows, x + 1, kHeight}, 0x000000);
    EXPECT_GE(ink, (kHeight - top - rows) / 2 - 1);
    EXPECT_LE(ink, (kHeight - top - rows) / 2 + 1);
    EXPECT_EQ(0, picture.Count(RECT{x + 1, top + rows, x + 30, kHeight}, 0x000000));
    g_optColumnCursor = 0;
}

TEST_F(ViewPaint, ANumberThatNoLongerFitsAsksForAWiderMargin) {
    std::string text;
    for (int i = 0; i < 9998; ++i) text += "x\r\n";
    Open(text, false);
    const int margin = view_->MarginWidth();
    // Lines added behind the view's back: line 10000 needs a fifth digit.
    TxFilePos end;
    doc_->InsertText(TxFilePos{9998, 0}, &end, 6, "y\r\nz\r\n");
    view_->ScrollTo(9990, 0);
    MSG msg;
    while (PeekMessageA(&msg, view_->m_hWnd, WM_TX_DISPLAYCHANGED, WM_TX_DISPLAYCHANGED, PM_REMOVE)) {
    }
    Paint();
    ASSERT_TRUE(PeekMessageA(&msg, view_->m_hWnd, WM_TX_DISPLAYCHANGED, WM_TX_DISPLAYCHANGED, PM_REMOVE));
    EXPECT_EQ(0x10u, msg.wParam);
    DispatchMessageA(&msg);
    EXPECT_GT(view_->MarginWidth(), margin);
    Paint();
    EXPECT_FALSE(PeekMessageA(&msg, view_->m_hWnd, WM_TX_DISPLAYCHANGED, WM_TX_DISPLAYCHANGED, PM_NOREMOVE));
}

TEST_F(ViewPaint, GlyphStripIsSharedAndEveryUsedSlotHasInk) {
    Open("x", false);
    g_optShowMarks = 0x1F;
    Paint();
    HDC screen = GetDC(nullptr);
    TxMarkGlyphs* strip = TxMarkGlyphs::Get(view_->CharWidth(), view_->LineHeight(), screen);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(strip, nullptr);
    // The view holds one reference, this test the second.
    EXPECT_EQ(2, strip->RefCount());
    BITMAP info{};
    GetObject(strip->Bitmap(), sizeof info, &info);
    EXPECT_EQ(kGlyphSlots * strip->SlotWidth(), info.bmWidth);
    EXPECT_EQ(view_->LineHeight(), info.bmHeight);
    EXPECT_EQ(1, info.bmBitsPixel);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, strip->Bitmap());
    // Every cell the painter copies holds ink: slots 0-4 one cell each, the tab arrow and its
    // seven dots, the full-width box, the eight half-width brackets.
    const int s = strip->SlotWidth();
    const int w = view_->CharWidth();
    std::vector<std::pair<const char*, int>> cells = {{"right arrow", 0}, {"CR", s}, {"LF", 2 * s},
                                                      {"CR LF", 3 * s}, {"end of file", 4 * s}};
    for (int k = 0; k < 8; ++k) cells.emplace_back("tab cell", 5 * s + k * w);
    cells.emplace_back("full-width space", 13 * s);
    cells.emplace_back("full-width space, second cell", 13 * s + w);
    for (int k = 0; k < 8; ++k) cells.emplace_back("half-width space", 15 * s + k * w);
    for (const auto& [name, left] : cells) {
        int black = 0;
        for (int y = 0; y < info.bmHeight; ++y) {
            for (int x = left; x < left + w; ++x) black += GetPixel(memory, x, y) == 0;
        }
        EXPECT_GT(black, 0) << name << " at " << left;
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    TxMarkGlyphs::Release(strip);
    EXPECT_EQ(1, strip->RefCount());
}

TEST_F(ViewPaint, DoubleBufferedPaintMatchesAnyClip) {
    g_optShowMarks = 0x1F;
    Open("int a; /* c */\r\n\t\"s\" \x1b\r\nb\r\n");
    view_->SetDrawActive(true);
    view_->SetSelection(TxFilePos{0, 4}, TxFilePos{1, 2});
    Picture whole = Paint();
    // The window itself, painted in pieces by WM_PAINT, read back with BitBlt.
    InvalidateRect(view_->m_hWnd, nullptr, FALSE);
    UpdateWindow(view_->m_hWnd);
    RECT piece = {30, 20, 150, 50};
    InvalidateRect(view_->m_hWnd, &piece, FALSE);
    UpdateWindow(view_->m_hWnd);
    // The system caret is the screen's, not the paint's.
    HideCaret(view_->m_hWnd);
    const ClientPixels screen = ReadClientPixels(view_->m_hWnd);
    ASSERT_GE(screen.width, kWidth);
    ASSERT_GE(screen.height, kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += screen.At(x, y) != whole.At(x, y);
    }
    EXPECT_EQ(0, differing);
}

// A rectangle over the middle of rows whose text runs on past it: their line ends lie outside the
// rectangle and keep their marks, unselected; a row shorter than the rectangle has its mark before it.
TEST_F(ViewPaint, RectangleRowsKeepTheirLineEndMarks) {
    g_optShowMarks = 0x1F;
    Open("abcdefgh\r\nab\r\nabcdefgh\r\n", false);
    view_->SetDrawActive(true);
    view_->MoveCaretTo(TxFilePos{0, 2}, false, true);
    view_->SetSelectionMode(SELECTION_RECTANGLE, false);
    view_->MoveCaretFree(2, 4);
    Picture picture = Paint();
    for (int row : {0, 2}) {
        EXPECT_GT(picture.Count(Cell(row, 3), kSelBack), 0) << "row " << row << " inside the rectangle";
        EXPECT_GT(picture.Count(Cell(row, 8), kNewlineMark), 0) << "row " << row;
        EXPECT_EQ(0, picture.Count(Cell(row, 8), kSelBack)) << "row " << row;
    }
    EXPECT_GT(picture.Count(Cell(1, 2), kNewlineMark), 0) << "short row";
    EXPECT_GT(picture.Count(Cell(1, 3), kSelBack), 0) << "short row's band";
    view_->SetSelectionMode(SELECTION_STREAM, false);
    g_optShowMarks = 0;
}

// Edits above a bookmarked line move its mark with the line: after each, with line numbers in the
// margin, the window shows what a full repaint draws (no sliver of the mark left on its old row,
// none missing on its new one).
TEST_F(ViewPaint, EditsAboveABookmarkLeaveTheWindowAsAFullRepaintDrawsIt) {
    std::string text;
    for (int line = 1; line <= 20; ++line) text += "line " + std::to_string(line) + "\r\n";
    Open(text, false);
    Caret(4, 0);
    Command(ID_BOOKMARK_TOGGLE);
    ASSERT_NE(doc_->GetLine(4)->Bookmark(), 0);
    struct Step {
        const char* name;
        void (*edit)();
        int bookmarkedLine;
    } steps[] = {
        {"Enter at the text's start", [] { Caret(0, 0); Type("\r"); }, 5},
        {"Backspace at the second line's start", [] { Caret(1, 0); Type("\b"); }, 4},
        {"undo", [] { Command(ID_EDIT_UNDO); }, 5},
    };
    for (const Step& step : steps) {
        InvalidateRect(view_->m_hWnd, nullptr, FALSE);
        UpdateWindow(view_->m_hWnd);
        step.edit();
        ASSERT_NE(doc_->GetLine(step.bookmarkedLine)->Bookmark(), 0) << step.name;
        UpdateWindow(view_->m_hWnd);
        HideCaret(view_->m_hWnd);
        const ClientPixels screen = ReadClientPixels(view_->m_hWnd);
        ShowCaret(view_->m_hWnd);
        const Picture whole = Paint();
        ASSERT_GE(screen.width, kWidth);
        ASSERT_GE(screen.height, kHeight);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) differing += screen.At(x, y) != whole.At(x, y);
        }
        EXPECT_EQ(differing, 0) << step.name;
    }
}

}  // namespace
