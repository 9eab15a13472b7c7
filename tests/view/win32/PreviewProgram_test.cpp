// Print preview in the real program: 57609 shows the pages in place of the editor with the
// preview's tool bar in place of the frame's, its buttons turn pages, and Close returns to the
// editor with its menu and tool bar, its text unchanged and editable; closed with a preview up,
// the program keeps its tool bar for the next run. Worked by hand, with real clicks on the
// buttons and the page, Esc and the wheel, it answers as a user expects; a change made to the
// file meanwhile is asked about once it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ProfileStore.h"
#include "base/win32/RegistryProfileStore.h"
#include "language/LangProperty.h"
#include "resources/CommandIds.h"
#include "resources/PreviewResources.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

int Ink(const ProbeScreenshot& shot) {
    int n = 0;
    for (DWORD p : shot.pixels) n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
    return n;
}

TEST(PreviewProgram, PreviewShowsThePagesTurnsThemAndClosesBackToTheEditor) {
    ProgramProbe::ClearSettings();
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "行" + std::to_string(i) + " プレビューの確認 preview line\r\n";
    const std::string path = TempFile("velin_preview.txt", text);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Sync());
    HWND main = probe.MainWindow();
    HWND editorClient = GetDlgItem(main, AFX_IDW_PANE_FIRST);
    ASSERT_NE(editorClient, nullptr);
    HMENU menu = GetMenu(main);
    HWND toolBar = GetDlgItem(main, AFX_IDW_TOOLBAR);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(IsWindowVisible(toolBar));

    ASSERT_TRUE(probe.SendCommand(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Dialogs().empty());
    HWND preview = GetDlgItem(main, AFX_IDW_PANE_FIRST);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview, editorClient);
    EXPECT_FALSE(IsWindowVisible(editorClient));
    EXPECT_EQ(GetMenu(main), nullptr);
    // Of the frame's bars only the status bar stays beside the preview's.
    EXPECT_FALSE(IsWindowVisible(toolBar));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(main, AFX_IDW_STATUS_BAR)));
    HWND bar = GetDlgItem(main, IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    HWND next = GetDlgItem(bar, ID_PREVIEW_NEXT);
    HWND close = GetDlgItem(bar, ID_PREVIEW_CLOSE);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(close, nullptr);

    // A white page with printed lines on the preview's grey.
    ASSERT_TRUE(probe.Activate());
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(probe.Sync());
    const ProbeScreenshot first = probe.Screenshot(preview);
    const RECT all = {0, 0, first.width, first.height};
    EXPECT_GT(first.Count(all, RGB(255, 255, 255)), first.width * first.height / 5);
    EXPECT_GT(first.Count(all, RGB(0x80, 0x80, 0x80)), first.width * first.height / 10);
    EXPECT_GT(Ink(first), 300);

    // Next page through the tool bar's button: the page shown changes.
    PostMessageA(next, BM_CLICK, 0, 0);
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(probe.Sync());
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(probe.Sync());
    const ProbeScreenshot second = probe.Screenshot(preview);
    ASSERT_EQ(second.pixels.size(), first.pixels.size());
    EXPECT_NE(second.pixels, first.pixels);

    // Close: the editor is back with its menu and its text, and takes typing again.
    PostMessageA(close, BM_CLICK, 0, 0);
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(probe.Sync());
    EXPECT_FALSE(IsWindow(preview));
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(GetDlgItem(main, AFX_IDW_PANE_FIRST), editorClient);
    EXPECT_TRUE(IsWindowVisible(editorClient));
    EXPECT_EQ(GetMenu(main), menu);
    EXPECT_TRUE(IsWindowVisible(toolBar));
    EXPECT_EQ(probe.StatusText(1), "1 行 1 列");
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("x"));
    EXPECT_EQ(probe.StatusText(1), "1 行 2 列");

    // Closed with a preview up, the program keeps the tool bar shown for its next run.
    ASSERT_TRUE(probe.SendCommand(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(probe.Sync());
    ASSERT_NE(GetDlgItem(main, AFX_IDW_PANE_FIRST), editorClient);
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDNO, &shown));
    EXPECT_EQ(shown.size(), 1u);
    DWORD bars = 0, size = sizeof bars;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Workspace", "BarState", RRF_RT_REG_DWORD,
                           nullptr, &bars, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(bars, 3u) << "tool bar and status bar";
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

// A stored print setting that leaves the text columns no width (eight columns, and a text font
// so large that the line numbers take more than a column): the preview still lays out the pages,
// a character a row, and answers.
TEST(PreviewProgram, ColumnsLeftWithoutWidthStillPreview) {
    ProgramProbe::ClearSettings();
    {
        RegistryProfileStore store;
        ProfileStoreScope scope(store);
        TxLangProperty language("MAIL");  // a .txt file's language
        language.MarkLoaded();
        language.print.values[5] = 7;         // eight columns: every font at half its size
        language.fonts[0].pointTenths = 1200;  // 60 points on the page: "12345" is wider than a column
        language.MarkChanged();
        ASSERT_TRUE(language.SaveIfChanged());
    }
    // 200 characters: one a row, so they take more than one page of 8 columns.
    const std::string path = TempFile("velin_preview_narrow.txt", std::string(200, 'a') + "\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Sync());
    HWND main = probe.MainWindow();
    HWND editorClient = GetDlgItem(main, AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(probe.SendCommand(ID_FILE_PRINT_PREVIEW, 20000));
    ASSERT_TRUE(probe.Sync(20000));
    EXPECT_TRUE(probe.Dialogs().empty());
    HWND preview = GetDlgItem(main, AFX_IDW_PANE_FIRST);
    ASSERT_NE(preview, editorClient);
    ASSERT_TRUE(probe.Activate());
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(probe.Sync(20000));
    EXPECT_GT(Ink(probe.Screenshot(preview)), 100);
    HWND bar = GetDlgItem(main, IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(bar, ID_PREVIEW_NEXT)));

    ASSERT_TRUE(probe.SendCommand(ID_PREVIEW_CLOSE));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(GetDlgItem(main, AFX_IDW_PANE_FIRST), editorClient);
    EXPECT_TRUE(probe.Close(IDNO));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

// The real program with a file of several pages, in print preview, worked with the mouse and the
// keys as a user would: the bar's buttons pressed by real clicks, the page clicked and the wheel
// turned over it.
class PreviewByHand : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramProbe::ClearSettings();
        for (int i = 1; i <= 200; ++i) text_ += "行" + std::to_string(i) + " プレビューを手で preview by hand\r\n";
        path_ = TempFile("velin_preview_hand.txt", text_);
        ASSERT_TRUE(probe_.Start("\"" + path_ + "\"")) << ProgramProbe::ProgramPath();
        ASSERT_TRUE(probe_.Sync());
        main_ = probe_.MainWindow();
        editor_ = GetDlgItem(main_, AFX_IDW_PANE_FIRST);
        menu_ = GetMenu(main_);
        toolBar_ = GetDlgItem(main_, AFX_IDW_TOOLBAR);
        ASSERT_NE(editor_, nullptr);
        ASSERT_NE(toolBar_, nullptr);
        OpenPreview();
    }
    void OpenPreview() {
        ASSERT_TRUE(probe_.SendCommand(ID_FILE_PRINT_PREVIEW));
        ASSERT_TRUE(probe_.Sync());
        preview_ = GetDlgItem(main_, AFX_IDW_PANE_FIRST);
        ASSERT_NE(preview_, editor_);
        bar_ = GetDlgItem(main_, IDW_PREVIEW_BAR);
        ASSERT_NE(bar_, nullptr);
        ASSERT_TRUE(probe_.Activate());
    }
    void TearDown() override {
        if (probe_.Running()) EXPECT_TRUE(probe_.Close(IDNO));
        ProgramProbe::ClearSettings();
        DeleteFileA(path_.c_str());
    }

    HWND Button(UINT id) const { return GetDlgItem(bar_, id); }
    bool Enabled(UINT id) const { return IsWindowEnabled(Button(id)) != FALSE; }
    // A real click in the middle of a bar button.
    bool Press(UINT id) const {
        RECT r{};
        GetClientRect(Button(id), &r);
        return probe_.Click(Button(id), {r.right / 2, r.bottom / 2});
    }
    POINT MiddleOfPreview() const {
        RECT r{};
        GetClientRect(preview_, &r);
        return {r.right / 2, r.bottom / 2};
    }
    ProbeScreenshot Shown() const {
        RedrawWindow(preview_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        probe_.Sync();
        return probe_.Screenshot(preview_);
    }
    // Waits, within a bound, for something the program does after its input.
    bool WaitFor(const std::function<bool()>& done, int tries = 250) const {
        for (int i = 0; i < tries; ++i) {
            if (done()) return true;
            probe_.Sync();
            Sleep(20);
        }
        return done();
    }
    // Another window takes the activation, then the program gets it back, as a user's click on
    // another program and back would.
    void LeaveAndComeBack() const {
        HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                     nullptr, nullptr);
        SetForegroundWindow(other);
        MSG message;
        for (int i = 0; i < 10; ++i) {
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
            probe_.Sync();
        }
        DestroyWindow(other);
        probe_.Activate();
        probe_.Sync();
    }
    // The editor as before the preview: its views, menu and tool bar, and its text.
    void ExpectTheEditorBack() {
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(preview_); }));
        EXPECT_FALSE(IsWindow(bar_));
        EXPECT_EQ(GetDlgItem(main_, AFX_IDW_PANE_FIRST), editor_);
        EXPECT_TRUE(IsWindowVisible(editor_));
        EXPECT_EQ(GetMenu(main_), menu_);
        EXPECT_TRUE(IsWindowVisible(toolBar_));
        EXPECT_TRUE(IsChild(editor_, probe_.FocusWindow())) << "the focus on a pane of the editor";
        ASSERT_TRUE(probe_.SendCommand(ID_EDIT_SELECT_ALL));
        ASSERT_TRUE(probe_.SendCommand(ID_EDIT_COPY));
        EXPECT_EQ(ProgramProbe::ClipboardText(), text_);
    }

    ProgramProbe probe_;
    std::string text_;
    std::string path_;
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
    HMENU menu_ = nullptr;
    HWND toolBar_ = nullptr;
    HWND preview_ = nullptr;
    HWND bar_ = nullptr;
};

TEST_F(PreviewByHand, PrintAndCloseAreEnabledAndCloseGoesBackToTheEditor) {
    EXPECT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_PRINT) && Enabled(ID_PREVIEW_CLOSE); }));
    EXPECT_TRUE(Enabled(ID_PREVIEW_NEXT));
    EXPECT_FALSE(Enabled(ID_PREVIEW_PREVIOUS));
    ASSERT_TRUE(Press(ID_PREVIEW_CLOSE));
    ExpectTheEditorBack();
}

TEST_F(PreviewByHand, EscAfterAClickOnZoomInEndsThePreview) {
    ASSERT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_ZOOM_IN); }));
    ASSERT_TRUE(Press(ID_PREVIEW_ZOOM_IN));
    EXPECT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_ZOOM_OUT); }));
    // The click left the focus on the button.
    EXPECT_EQ(probe_.FocusWindow(), Button(ID_PREVIEW_ZOOM_IN));
    ASSERT_TRUE(probe_.PressKey(VK_ESCAPE));
    ExpectTheEditorBack();
}

// Buttons that grey themselves with the click that reaches the end of their range: the keys
// stay with the pages, so Esc after that click ends the preview.
struct GreyingClick {
    const char* name;
    UINT before;  // clicked once first; 0 for none
    UINT greying;  // then clicked until it greys
};

const GreyingClick kGreyingClicks[] = {
    {"縮小 at the whole page", ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT},
    {"拡大 at the largest zoom", 0, ID_PREVIEW_ZOOM_IN},
    {"次ページ on the last page", 0, ID_PREVIEW_NEXT},
};

TEST_F(PreviewByHand, EscAfterAClickThatGreyedItsButtonEndsThePreview) {
    for (const GreyingClick& c : kGreyingClicks) {
        SCOPED_TRACE(c.name);
        if (!IsWindow(preview_)) OpenPreview();
        if (c.before) {
            ASSERT_TRUE(WaitFor([&] { return Enabled(c.before); }));
            ASSERT_TRUE(Press(c.before));
        }
        ASSERT_TRUE(WaitFor([&] { return Enabled(c.greying); }));
        for (int clicks = 0; clicks < 20 && Enabled(c.greying); ++clicks) {
            ASSERT_TRUE(Press(c.greying));
            WaitFor([&] { return !Enabled(c.greying); }, 10);
        }
        ASSERT_FALSE(Enabled(c.greying));
        EXPECT_EQ(probe_.FocusWindow(), preview_) << "the keys are not with the pages";
        ASSERT_TRUE(probe_.SendKey(VK_ESCAPE));
        ExpectTheEditorBack();
    }
}

// With no printer the program says so; with one the print dialog comes. Esc there leaves the
// editor as it was before the preview.
TEST_F(PreviewByHand, PrintOpensThePrintDialogAndEscLeavesTheEditorAsItWas) {
    DWORD size = 0;
    GetDefaultPrinterA(nullptr, &size);
    const bool printer = size > 0;
    ASSERT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_PRINT); }));
    ASSERT_TRUE(Press(ID_PREVIEW_PRINT));
    const ProbeDialog box = probe_.WaitForDialog();
    ASSERT_NE(box.window, nullptr) << "no print dialog came";
    EXPECT_FALSE(IsWindow(preview_)) << "the preview closes first";
    const bool noPrinterMessage = box.text.find("プリンタが見つかりません") != std::string::npos;
    EXPECT_EQ(noPrinterMessage, !printer) << box.caption << ": " << box.text;
    ASSERT_TRUE(probe_.PressKey(VK_ESCAPE));
    const bool gone = ProgramProbe::WaitUntilGone(box.window);
    if (!gone) ProgramProbe::Answer(box, IDCANCEL);
    EXPECT_TRUE(gone) << "Esc did not close " << box.caption;
    ASSERT_TRUE(probe_.Sync());
    EXPECT_TRUE(probe_.Dialogs().empty());
    ExpectTheEditorBack();
    std::vector<std::string> shown;
    EXPECT_TRUE(probe_.Close(IDNO, &shown));
    EXPECT_TRUE(shown.empty()) << "the document was changed";
}

// Another program changes the file while the preview shows it: the question comes once the
// preview is closed, not while its pages show the text they were made from, and only once.
TEST_F(PreviewByHand, AnOutsideChangeDuringThePreviewIsAskedOnceWhenItCloses) {
    const std::string changed = "外で書き換えた outside\r\n";
    // Another program rewrites it: another size, another time.
    ASSERT_EQ(TempFile("velin_preview_hand.txt", changed), path_);
    LeaveAndComeBack();
    EXPECT_TRUE(probe_.Dialogs().empty()) << "asked while the preview is up";
    EXPECT_TRUE(IsWindow(preview_));
    LeaveAndComeBack();
    EXPECT_TRUE(probe_.Dialogs().empty()) << "asked while the preview is up";

    ASSERT_TRUE(probe_.SendKey(VK_ESCAPE));
    const ProbeDialog question = probe_.WaitForDialog();
    ASSERT_NE(question.window, nullptr) << "the change was never reported";
    EXPECT_NE(question.text.find("外部で更新されています"), std::string::npos) << question.text;
    EXPECT_FALSE(IsWindow(preview_));
    ProgramProbe::Answer(question, IDYES);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(question.window));
    ASSERT_TRUE(probe_.Sync());
    ASSERT_TRUE(probe_.SendCommand(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(probe_.SendCommand(ID_EDIT_COPY));
    EXPECT_EQ(ProgramProbe::ClipboardText(), changed);

    // Asked and answered: coming back again asks nothing.
    LeaveAndComeBack();
    EXPECT_TRUE(probe_.Dialogs().empty()) << "asked twice";
}

// End pressed before the pages were all turned: the pages are laid out to the text's end and
// the last one is shown, then Home, Up and Down from there.
TEST_F(PreviewByHand, EndBeforeThePagesAreKnownTurnsToTheLastPage) {
    ASSERT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_NEXT); }));
    EXPECT_FALSE(GetWindowLongA(preview_, GWL_STYLE) & WS_VSCROLL) << "the pages' number is known already";
    ASSERT_TRUE(Press(ID_PREVIEW_NEXT));
    ASSERT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_PREVIOUS); }));
    auto lastShown = [&] { return !Enabled(ID_PREVIEW_NEXT) && Enabled(ID_PREVIEW_PREVIOUS); };
    ASSERT_TRUE(probe_.PressKey(VK_END));
    EXPECT_TRUE(WaitFor(lastShown)) << "End did not reach the last page";
    // Known now, the pages get their scroll bar.
    EXPECT_TRUE(GetWindowLongA(preview_, GWL_STYLE) & WS_VSCROLL);
    // Up a page at a time back to the first: as many steps as Down takes to the last again.
    int ups = 0;
    for (; ups < 20 && Enabled(ID_PREVIEW_PREVIOUS); ++ups) {
        ASSERT_TRUE(probe_.PressKey(VK_UP));
        ASSERT_TRUE(probe_.Sync());
    }
    EXPECT_FALSE(Enabled(ID_PREVIEW_PREVIOUS));
    EXPECT_GE(ups, 2);
    ASSERT_TRUE(probe_.PressKey(VK_END));
    EXPECT_TRUE(WaitFor(lastShown));
    ASSERT_TRUE(probe_.PressKey(VK_HOME));
    EXPECT_TRUE(WaitFor([&] { return !Enabled(ID_PREVIEW_PREVIOUS) && Enabled(ID_PREVIEW_NEXT); }));
    for (int i = 0; i < ups; ++i) {
        EXPECT_FALSE(lastShown()) << "page " << i + 1;
        ASSERT_TRUE(probe_.PressKey(VK_DOWN));
        ASSERT_TRUE(probe_.Sync());
    }
    EXPECT_TRUE(WaitFor(lastShown));
}

// A click on the page zooms in around it; the wheel then moves the zoomed page up and down, and
// on whole pages turns them.
TEST_F(PreviewByHand, AClickOnThePageZoomsInAndTheWheelScrollsIt) {
    ASSERT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_NEXT); }));
    EXPECT_FALSE(Enabled(ID_PREVIEW_ZOOM_OUT));
    ASSERT_TRUE(probe_.Click(preview_, MiddleOfPreview()));
    EXPECT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_ZOOM_OUT); })) << "the click did not zoom in";
    EXPECT_EQ(probe_.FocusWindow(), preview_);

    const ProbeScreenshot zoomed = Shown();
    ASSERT_TRUE(probe_.Wheel(preview_, MiddleOfPreview(), -WHEEL_DELTA));
    ProbeScreenshot scrolled;
    EXPECT_TRUE(WaitFor([&] {
        scrolled = Shown();
        return scrolled.pixels != zoomed.pixels;
    })) << "the wheel did not move the page";
    ASSERT_TRUE(probe_.Wheel(preview_, MiddleOfPreview(), WHEEL_DELTA));
    EXPECT_TRUE(WaitFor([&] { return Shown().pixels == zoomed.pixels; })) << "the wheel back up";

    // Clicks up to the largest zoom and one more: whole pages again, where a notch turns a page.
    ASSERT_TRUE(probe_.Click(preview_, MiddleOfPreview()));
    EXPECT_TRUE(WaitFor([&] { return !Enabled(ID_PREVIEW_ZOOM_IN); }));
    ASSERT_TRUE(probe_.Click(preview_, MiddleOfPreview()));
    EXPECT_TRUE(WaitFor([&] { return !Enabled(ID_PREVIEW_ZOOM_OUT); }));
    EXPECT_FALSE(Enabled(ID_PREVIEW_PREVIOUS));
    ASSERT_TRUE(probe_.Wheel(preview_, MiddleOfPreview(), -WHEEL_DELTA));
    EXPECT_TRUE(WaitFor([&] { return Enabled(ID_PREVIEW_PREVIOUS); })) << "the wheel did not turn the page";
}

}  // namespace
