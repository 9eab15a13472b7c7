// Print preview in a real frame on a machine without a printer: 57609 puts the preview in the
// frame's place with its own tool bar, the pages are drawn through the print layout onto the
// preview DC (read back with BitBlt), the buttons turn pages, show two, zoom, print and close,
// the previewed page lines up with the page recorded for a printer, and closing gives the frame
// back its views, bars and menu, the tool bar as the user had it; the frame may close with it up.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSeams.h"
#include "resources/CommandIds.h"
#include "resources/PreviewResources.h"
#include "framework/FocusKeeper.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "support/HeaderBandInk.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/ScreenCopy.h"
#include "view/print/PrintPageGeometry.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/TxPreviewView.h"

namespace {

bool NoPrinter() { return false; }

// A copy of a window's client area or a page drawn in memory.
struct Picture : ClientPixels {
    // Pixels of a rectangle with exactly this colour.
    int Count(const PrintRect& r, COLORREF color) const {
        return ClientPixels::Count(RECT{r.left, r.top, r.right, r.bottom}, color);
    }
    // Pixels darker than light grey: printed text.
    int Ink(const PrintRect& r) const {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x) {
                COLORREF c = At(x, y);
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
            }
        return n;
    }
};

// Page 1 as the print run draws it for a printer: recorded in an EMF on the virtual printer's
// sheet and played into a bitmap of width x height.
Picture PrintedPage(CView* view, int width, int height) {
    const PrintDeviceMetrics a4 = VirtualA4Printer();
    CPrintInfo info;
    CDC attribute;
    attribute.CreateCompatibleDC(nullptr);
    attribute.SetPrinting(true);
    view->OnBeginPrinting(&attribute, &info);
    // The EMF's frame is the whole sheet in the reference DC's pixels, given in 0.01 mm.
    const RECT frame{0, 0, MulDiv(a4.physicalWidth, GetDeviceCaps(attribute, HORZSIZE) * 100, GetDeviceCaps(attribute, HORZRES)),
                     MulDiv(a4.physicalHeight, GetDeviceCaps(attribute, VERTSIZE) * 100, GetDeviceCaps(attribute, VERTRES))};
    HDC recorder = CreateEnhMetaFileA(attribute, nullptr, &frame, nullptr);
    {
        CDC out;
        out.Attach(recorder);
        out.SetPrinting(true);
        info.m_nCurPage = 1;
        view->OnPrepareDC(&out, &info);
        // The run draws from the printable area's corner, inside the unprintable border.
        SetViewportOrgEx(recorder, a4.offsetX, a4.offsetY, nullptr);
        view->OnPrint(&out, &info);
        out.Detach();
    }
    HENHMETAFILE page = CloseEnhMetaFile(recorder);
    view->OnEndPrinting(&attribute, &info);

    const std::vector<DWORD> bitmap = DrawPixels(width, height, [&](HDC memory) {
        RECT all{0, 0, width, height};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PlayEnhMetaFile(memory, page, &all);
    });
    DeleteEnhMetaFile(page);
    return {ToClientPixels(width, height, bitmap)};
}

// Which rows (or columns) of a rectangle hold ink.
std::vector<bool> InkProfile(const Picture& picture, const PrintRect& r, bool rows) {
    std::vector<bool> profile;
    const int outer = rows ? r.bottom - r.top : r.right - r.left;
    for (int i = 0; i < outer; ++i) {
        PrintRect line = rows ? PrintRect{r.left, r.top + i, r.right, r.top + i + 1} : PrintRect{r.left + i, r.top, r.left + i + 1, r.bottom};
        profile.push_back(picture.Ink(line) > 0);
    }
    return profile;
}

// Entries of one profile with no match in the other within a pixel.
int Mismatches(const std::vector<bool>& a, const std::vector<bool>& b) {
    int misses = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        bool matched = false;
        for (size_t j = i > 0 ? i - 1 : 0; j <= i + 1 && j < b.size(); ++j) matched |= a[i] == b[j];
        misses += !matched;
    }
    return misses;
}

// A rectangle of the virtual printer's page (its printable-area units) on a sheet in the window.
PrintRect OnSheet(const PrintRect& sheet, int left, int top, int right, int bottom) {
    const PrintDeviceMetrics a4 = VirtualA4Printer();
    auto x = [&](int v) { return sheet.left + (v + a4.offsetX) * (sheet.right - sheet.left) / a4.physicalWidth; };
    auto y = [&](int v) { return sheet.top + (v + a4.offsetY) * (sheet.bottom - sheet.top) / a4.physicalHeight; };
    return {x(left), y(top), x(right), y(bottom)};
}

class PrintPreview : public editor_rig::RigTest {
protected:
    void SetUp() override {
        editor_rig::RigTest::SetUp();
        saved_ = Printing();
        Printing().hasDefaultPrinter = &NoPrinter;
        AppPrinter() = {};
        Frame()->MoveWindow(CRect(0, 0, 720, 640));
        Pump();
        std::string text;
        for (int i = 1; i <= 150; ++i) text += "行" + std::to_string(i) + " 印刷プレビューの text\r\n";
        Load(text);
    }
    void TearDown() override { Printing() = saved_; }

    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    TxPreviewView* Preview() const {
        return dynamic_cast<TxPreviewView*>(CWnd::FromHandle(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST)));
    }
    HWND BarButton(UINT id) const {
        HWND bar = ::GetDlgItem(Frame()->m_hWnd, IDW_PREVIEW_BAR);
        return bar ? ::GetDlgItem(bar, static_cast<int>(id)) : nullptr;
    }
    Picture Shown() {
        ::RedrawWindow(Preview()->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return {ReadClientPixels(Preview()->m_hWnd)};
    }

    PrintSeams saved_{};
};

TEST_F(PrintPreview, OpensInTheFramesPlaceAndDrawsThePageAsPrinted) {
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), preview);
    EXPECT_FALSE(Frame()->splitter.IsWindowVisible());
    EXPECT_EQ(::GetMenu(Frame()->m_hWnd), nullptr);
    ASSERT_NE(BarButton(ID_PREVIEW_CLOSE), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(BarButton(ID_PREVIEW_PREVIOUS)));
    EXPECT_TRUE(::IsWindowEnabled(BarButton(ID_PREVIEW_NEXT)));

    const PreviewLayout layout = preview->Layout();
    ASSERT_EQ(layout.pageCount, 1);
    const PrintRect sheet = layout.pages[0];
    const Picture picture = Shown();
    // Grey around the sheet, white paper in its unprinted margin.
    EXPECT_EQ(picture.At(2, 2), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(picture.At(sheet.left + 3, (sheet.top + sheet.bottom) / 2), RGB(255, 255, 255));
    // The header band (0.4 inch from the 5 mm top margin) is the printer's light grey, with
    // the file name and page text in it; the text column below it carries the lines.
    const PrintRect band = OnSheet(sheet, 1200, 80, 2800, 200);
    EXPECT_GT(picture.Count(band, RGB(0xDC, 0xDC, 0xDC)), (band.right - band.left) * (band.bottom - band.top) * 3 / 4);
    const PrintRect header = OnSheet(sheet, 400, 24, 4600, 264);
    EXPECT_GT(picture.Ink(header), 10);
    const PrintRect column = OnSheet(sheet, 500, 400, 4600, 6700);
    const PrintRect rightHalf = OnSheet(sheet, 3600, 400, 4600, 6700);
    EXPECT_GT(picture.Ink(column), 200);
    // Short lines: ink on the left of the column, the right side stays blank.
    EXPECT_EQ(picture.Ink(rightHalf), 0);
    // The sheet outline.
    EXPECT_EQ(picture.At((sheet.left + sheet.right) / 2, sheet.top), RGB(0, 0, 0));
}

TEST_F(PrintPreview, ThePreviewedPageLinesUpWithThePrintedOne) {
    CView* editor = Frame()->GetActiveView();
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const PrintRect sheet = preview->Layout().pages[0];
    const Picture shown = Shown();
    Command(ID_PREVIEW_CLOSE);
    ASSERT_EQ(Preview(), nullptr);

    const int width = sheet.right - sheet.left;
    const int height = sheet.bottom - sheet.top;
    const Picture printed = PrintedPage(editor, width, height);
    // Inside the sheet's outline, the same rows and columns carry ink on screen and on paper.
    Picture paper;
    paper.width = width;
    paper.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) paper.pixels.push_back(shown.At(sheet.left + x, sheet.top + y));
    const PrintRect inside{2, 2, width - 2, height - 2};
    const std::vector<bool> shownRows = InkProfile(paper, inside, true), printedRows = InkProfile(printed, inside, true);
    const std::vector<bool> shownColumns = InkProfile(paper, inside, false),
                            printedColumns = InkProfile(printed, inside, false);
    EXPECT_GT(std::count(printedRows.begin(), printedRows.end(), true), height / 4);
    EXPECT_LE(Mismatches(shownRows, printedRows), height / 50);
    EXPECT_LE(Mismatches(shownColumns, printedColumns), width / 50);
}

TEST_F(PrintPreview, PagesTurnUpToTheLastAndBack) {
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const PrintRect sheet = preview->Layout().pages[0];
    const PrintRect pageText = OnSheet(sheet, 3000, 24, 4700, 264);
    const Picture first = Shown();

    Command(ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->Pages().current, 2);
    EXPECT_TRUE(::IsWindowEnabled(BarButton(ID_PREVIEW_PREVIOUS)));
    const Picture second = Shown();
    // The page text at the right of the header band changed.
    int differing = 0;
    for (int y = pageText.top; y < pageText.bottom; ++y)
        for (int x = pageText.left; x < pageText.right; ++x) differing += first.At(x, y) != second.At(x, y);
    EXPECT_GT(differing, 0);

    // On to the end: the last page is found, Next stops there and is disabled.
    for (int i = 0; i < 10 && ::IsWindowEnabled(BarButton(ID_PREVIEW_NEXT)); ++i) {
        Command(ID_PREVIEW_NEXT);
        Shown();
        Pump();
    }
    const int last = preview->Pages().current;
    EXPECT_GE(last, 3);
    EXPECT_EQ(preview->Pages().last, last);
    EXPECT_FALSE(::IsWindowEnabled(BarButton(ID_PREVIEW_NEXT)));
    Command(ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->Pages().current, last);
    // The last page holds the document's last line, so its lower part is blank paper.
    const Picture end = Shown();
    EXPECT_EQ(end.Ink(OnSheet(sheet, 500, 6000, 4600, 6700)), 0);

    for (int i = last; i > 1; --i) Command(ID_PREVIEW_PREVIOUS);
    EXPECT_EQ(preview->Pages().current, 1);
    // Pages come back from where they were laid out the same as before.
    const Picture again = Shown();
    Command(ID_PREVIEW_NEXT);
    Command(ID_PREVIEW_PREVIOUS);
    EXPECT_EQ(Shown().pixels, again.pixels);
    // With the number of pages known, the scroll bar goes over them.
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(preview->m_hWnd, SB_VERT, &bar));
    EXPECT_EQ(bar.nMin, 1);
    EXPECT_EQ(bar.nMax, last);
    EXPECT_EQ(bar.nPos, 1);
    preview->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, last), 0);
    EXPECT_EQ(preview->Pages().current, last);
}

TEST_F(PrintPreview, TwoPagesSideBySideAndZoomOnOne) {
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const int fitWidth = preview->Layout().pages[0].right - preview->Layout().pages[0].left;

    Command(ID_PREVIEW_PAGES);
    PreviewLayout two = preview->Layout();
    ASSERT_EQ(two.pageCount, 2);
    EXPECT_EQ(CWnd::WindowText(BarButton(ID_PREVIEW_PAGES)), "1ページ");
    const Picture picture = Shown();
    for (const PrintRect& sheet : two.pages) {
        EXPECT_EQ(picture.At(sheet.left + 2, (sheet.top + sheet.bottom) / 2), RGB(255, 255, 255));
        EXPECT_GT(picture.Ink(OnSheet(sheet, 500, 400, 4600, 6700)), 100);
    }

    Command(ID_PREVIEW_ZOOM_IN);
    PreviewLayout zoomed = preview->Layout();
    EXPECT_EQ(zoomed.pageCount, 1);
    EXPECT_GT(zoomed.pages[0].right - zoomed.pages[0].left, fitWidth);
    EXPECT_GT(zoomed.maxScrollY, 0);
    EXPECT_FALSE(::IsWindowEnabled(BarButton(ID_PREVIEW_PAGES)));
    Command(ID_PREVIEW_ZOOM_IN);
    EXPECT_EQ(preview->Zoom(), kPreviewMaxZoom);
    EXPECT_FALSE(::IsWindowEnabled(BarButton(ID_PREVIEW_ZOOM_IN)));
    // Panning to the bottom of the page, by the scroll bar.
    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(preview->Layout().scrollY, 0);
    Command(ID_PREVIEW_ZOOM_OUT);
    Command(ID_PREVIEW_ZOOM_OUT);
    EXPECT_EQ(preview->Layout().pageCount, 2);
    // The frame closes with the preview still up (the test's end takes it down).
    Command(ID_PREVIEW_NEXT);
}

TEST_F(PrintPreview, CloseGivesTheFrameBackItsViewsAndMenu) {
    HMENU menu = ::GetMenu(Frame()->m_hWnd);
    CView* editor = Frame()->GetActiveView();
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    // Other commands wait while the preview is up.
    Command(ID_FILE_PRINT_PREVIEW);
    Command(ID_PREVIEW_CLOSE);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST), Frame()->splitter.m_hWnd);
    EXPECT_TRUE(Frame()->splitter.IsWindowVisible());
    EXPECT_EQ(::GetDlgItem(Frame()->m_hWnd, IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(::GetMenu(Frame()->m_hWnd), menu);
    EXPECT_EQ(Frame()->GetActiveView(), editor);
    EXPECT_EQ(::GetFocus(), editor->m_hWnd);
    // Opens again after closing.
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_NE(Preview(), nullptr);
    ::SendMessageA(Preview()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(Preview(), nullptr);

    // Print from the preview: it closes, and the print run asks for the printer (there is none).
    MessageAnswers answers({IDOK});
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    Command(ID_PREVIEW_PRINT);
    Pump();
    EXPECT_EQ(Preview(), nullptr);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "プリンタが見つかりません。プリンタを設定してから印刷してください。");
}

// Where a child window of the frame lies in the frame's client area.
RECT PlaceInFrame(CFrameWnd* frame, HWND child) {
    RECT place;
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The frame in preview mode keeps only its status bar beside the preview's bar; closing gives
// the tool bar back as the user had it, shown or hidden.
TEST_F(PrintPreview, TheToolBarStepsAsideForThePreviewAndComesBackAsItWas) {
    CToolBar& toolBar = Frame()->toolBar;
    ASSERT_TRUE(toolBar.IsWindowVisible());
    const RECT editorPlace = PlaceInFrame(Frame(), Frame()->splitter.m_hWnd);
    ASSERT_GT(editorPlace.top, 0) << "the tool bar above the views";

    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_FALSE(toolBar.IsWindowVisible());
    EXPECT_TRUE(Frame()->statusBar.IsWindowVisible());
    HWND bar = ::GetDlgItem(Frame()->m_hWnd, IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(::IsWindowVisible(bar));
    // The preview's bar takes the top of the frame, the pages the rest above the status bar.
    EXPECT_EQ(PlaceInFrame(Frame(), bar).top, 0);
    EXPECT_EQ(PlaceInFrame(Frame(), Preview()->m_hWnd).top, PlaceInFrame(Frame(), bar).bottom);
    EXPECT_EQ(PlaceInFrame(Frame(), Preview()->m_hWnd).bottom, PlaceInFrame(Frame(), Frame()->statusBar.m_hWnd).top);
    EXPECT_TRUE(Frame()->IsBarShownOutsidePreview(&toolBar));

    Command(ID_PREVIEW_CLOSE);
    ASSERT_EQ(Preview(), nullptr);
    EXPECT_TRUE(toolBar.IsWindowVisible());
    const RECT back = PlaceInFrame(Frame(), Frame()->splitter.m_hWnd);
    EXPECT_EQ(back.top, editorPlace.top);
    EXPECT_EQ(back.bottom, editorPlace.bottom);

    // Hidden by the user before, it stays hidden after.
    Frame()->ShowControlBar(&toolBar, false, false);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_FALSE(toolBar.IsWindowVisible());
    EXPECT_FALSE(Frame()->IsBarShownOutsidePreview(&toolBar));
    Command(ID_PREVIEW_CLOSE);
    ASSERT_EQ(Preview(), nullptr);
    EXPECT_FALSE(toolBar.IsVisible());
    EXPECT_FALSE(toolBar.IsWindowVisible());
    EXPECT_EQ(PlaceInFrame(Frame(), Frame()->splitter.m_hWnd).top, 0);
}

// A file opened while the preview is up (dropped on the frame): the preview of the old text
// goes, and the editor shows the new one; a new preview lays out the new text.
TEST_F(PrintPreview, ADocumentOpenedDuringThePreviewTakesItDown) {
    CView* editor = Frame()->GetActiveView();
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    Command(ID_PREVIEW_NEXT);
    Shown();
    // The rig finds its document through the active view, which the preview is now.
    auto* doc = dynamic_cast<editor_rig::Doc*>(editor->GetDocument());
    ASSERT_NE(doc, nullptr);
    doc->Load("one short line\r\n");
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Frame()->splitter.IsWindowVisible());
    EXPECT_EQ(Frame()->GetActiveView(), editor);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    Shown();
    EXPECT_EQ(Preview()->Pages().current, 1);
    EXPECT_EQ(Preview()->Pages().last, 1);
    Command(ID_PREVIEW_CLOSE);
}

// What an update gives a command's item, asked through the frame as the bars and menus ask.
class UpdateAnswer : public CCmdUI {
public:
    void Enable(bool on) override {
        m_bEnableChanged = true;
        enabled = on ? 1 : 0;
    }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char*) override {}
    int enabled = -1;
};

// While the preview is up, a command it runs is enabled unless its own update says otherwise,
// also one it has no update for; whatever it does not run stays disabled.
TEST_F(PrintPreview, ItsCommandsAreEnabledAndTheOthersWait) {
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    const struct {
        const char* name;
        UINT id;
        int enabled;
    } cases[] = {
        {"print, run with no update of its own", ID_PREVIEW_PRINT, 1},
        {"close, run with no update of its own", ID_PREVIEW_CLOSE, 1},
        {"next, enabled by its update", ID_PREVIEW_NEXT, 1},
        {"previous, disabled by its update on page 1", ID_PREVIEW_PREVIOUS, 0},
        {"an editor command", ID_EDIT_COPY, 0},
        {"a document command", ID_FILE_SAVE, 0},
        {"a frame command with its own update", ID_VIEW_STATUS_BAR, 0},
        {"an application command", ID_FILE_OPEN, 0},
    };
    for (const auto& c : cases) {
        UpdateAnswer ui;
        ui.m_nID = c.id;
        ui.DoUpdate(Frame(), true);
        EXPECT_EQ(ui.enabled, c.enabled) << c.name;
    }
    Pump();
    EXPECT_TRUE(::IsWindowEnabled(BarButton(ID_PREVIEW_PRINT)));
    EXPECT_TRUE(::IsWindowEnabled(BarButton(ID_PREVIEW_CLOSE)));
    Command(ID_PREVIEW_CLOSE);
    Pump();
}

// A click on a bar button leaves the focus on it; the keys of the pages still reach them.
TEST_F(PrintPreview, KeysForThePagesReachThemFromAFocusedButton) {
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    HWND next = BarButton(ID_PREVIEW_NEXT);
    ::SendMessageA(next, BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(::GetFocus(), next);
    EXPECT_EQ(Preview()->Pages().current, 2);
    ::PostMessageA(next, WM_KEYDOWN, VK_PRIOR, 0);
    Pump();
    EXPECT_EQ(Preview()->Pages().current, 1);
    ::PostMessageA(next, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    Pump();
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Frame()->splitter.IsWindowVisible());
}

// Keys posted to the window with the focus, as the message loop hands a typed key there.
TEST_F(PrintPreview, HomeEndUpAndDownDoWhatTheScrollBarDoes) {
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    // The number of pages is known once the last one was laid out.
    for (int i = 0; i < 10 && ::IsWindowEnabled(BarButton(ID_PREVIEW_NEXT)); ++i) {
        Command(ID_PREVIEW_NEXT);
        Shown();
        Pump();
    }
    const int last = preview->Pages().last;
    ASSERT_GE(last, 3);
    // As the program's loop does after each message: a focus left on a button that greyed
    // itself goes to the pages.
    auto press = [&](HWND focus, UINT key) {
        ::PostMessageA(focus, WM_KEYDOWN, key, 0);
        Pump();
        KeepFocusUsable();
    };
    // From a focused bar button.
    HWND previous = BarButton(ID_PREVIEW_PREVIOUS);
    ::SendMessageA(previous, BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(::GetFocus(), previous);
    ASSERT_EQ(preview->Pages().current, last - 1);
    struct { UINT key; int page; } steps[] = {{VK_HOME, 1}, {VK_DOWN, 2}, {VK_DOWN, 3}, {VK_UP, 2},
                                              {VK_END, last}, {VK_DOWN, last}, {VK_UP, last - 1}, {VK_HOME, 1}, {VK_UP, 1}};
    for (const auto& step : steps) {
        press(::GetFocus(), step.key);
        EXPECT_EQ(preview->Pages().current, step.page) << "key " << step.key;
    }
    // From the pages after a click beside the sheet, which keeps the whole page.
    const POINT beside{2, preview->GetClientRect().Height() / 2};
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(beside.x, beside.y));
    preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(beside.x, beside.y));
    Pump();
    ASSERT_EQ(::GetFocus(), preview->m_hWnd);
    ASSERT_EQ(preview->Zoom(), 0);
    press(preview->m_hWnd, VK_DOWN);
    EXPECT_EQ(preview->Pages().current, 2);
    press(preview->m_hWnd, VK_END);
    EXPECT_EQ(preview->Pages().current, last);
    press(preview->m_hWnd, VK_HOME);
    EXPECT_EQ(preview->Pages().current, 1);
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(preview->m_hWnd, SB_VERT, &bar));
    EXPECT_EQ(bar.nPos, 1);

    // Zoomed by a click on the page, the bar goes over the page's height and so do the keys.
    const PrintRect sheet = preview->Layout().pages[0];
    const POINT on{(sheet.left + sheet.right) / 2, (sheet.top + sheet.bottom) / 2};
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
    Pump();
    ASSERT_GT(preview->Zoom(), 0);
    press(preview->m_hWnd, VK_END);
    const PreviewLayout bottom = preview->Layout();
    EXPECT_GT(bottom.maxScrollY, 0);
    EXPECT_EQ(bottom.scrollY, bottom.maxScrollY);
    press(preview->m_hWnd, VK_UP);
    EXPECT_LT(preview->Layout().scrollY, bottom.maxScrollY);
    press(preview->m_hWnd, VK_HOME);
    EXPECT_EQ(preview->Layout().scrollY, 0);
    EXPECT_EQ(preview->Pages().current, 1);
}

// The header's page text at the right of the band, with a short file name and then with one
// far longer than the band: per pixel column of the band in the preview, whether it holds ink.
TEST_F(PrintPreview, AFileNameLongerThanTheHeaderGivesWayToThePageText) {
    auto bandInk = [&](const std::string& path) {
        Doc()->SetPathName(path.c_str(), false);
        Command(ID_FILE_PRINT_PREVIEW);
        TxPreviewView* preview = Preview();
        EXPECT_NE(preview, nullptr);
        if (!preview) return std::vector<bool>();
        const PrintRect band = OnSheet(preview->Layout().pages[0], 400, 40, 4700, 250);
        const std::vector<bool> ink = InkProfile(Shown(), band, false);
        Command(ID_PREVIEW_CLOSE);
        EXPECT_EQ(Preview(), nullptr);
        return ink;
    };
    const std::vector<bool> shortName = bandInk("C:\\予定表\\十能.txt");
    std::string longName;
    for (int i = 0; i < 12; ++i) longName += "予定表の十能";
    const std::vector<bool> longer = bandInk("C:\\予定表\\" + longName + ".txt");
    ExpectTheNameGivesWayToTheRightText(shortName, longer, 2);
}

// A page text far wider than the header band, from the language's print block: in the preview
// both texts stay in the band's text area, the file name keeping at least its ellipsis.
TEST_F(PrintPreview, APageTextLongerThanTheHeaderGivesWayInsideTheBand) {
    // The built-in languages, for this test alone when the suite has none.
    const bool filled = LanguageMap().FindLanguage("TEXT") != nullptr;
    if (!filled) ResetLanguageMap();
    TxLangProperty* language = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(language, nullptr);
    struct Restore {
        bool filled;
        TxLangProperty* language;
        std::string footer;
        ~Restore() {
            if (filled) language->print.footer = footer;
            else LanguageMap().RemoveAll();
        }
    } restore{filled, language, language->print.footer};
    language->print.footer = "%頁";
    for (int i = 0; i < 6; ++i) language->print.footer += "印刷確認用の長いページ文字列";
    Doc()->SetPathName("C:\\予定表\\十能.txt", false);
    Command(ID_FILE_PRINT_PREVIEW);
    TxPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const PrintRect sheet = preview->Layout().pages[0];
    const Picture shown = Shown();
    Command(ID_PREVIEW_CLOSE);
    EXPECT_EQ(Preview(), nullptr);
    // The printable width, in the band's rows below its top edge.
    const PrintRect rows = OnSheet(sheet, 0, 40, VirtualA4Printer().printableWidth, 250);
    HeaderRowInk row;
    row.ink = InkProfile(shown, rows, false);
    row.bandLeft = row.bandRight = -1;
    for (int x = rows.left; x < rows.right; ++x) {
        if (shown.At(x, rows.top) != RGB(0xDC, 0xDC, 0xDC)) continue;
        if (row.bandLeft < 0) row.bandLeft = x - rows.left;
        row.bandRight = x - rows.left + 1;
    }
    const PrintRect inset = OnSheet(sheet, 0, 0, 45, 0);
    row.inset = inset.right - inset.left;
    ExpectTheRightTextGivesWayInsideTheBand(row, 2);
}

}  // namespace
