// Print preview in the real program: 57609 shows the pages in place of the editor with the
// preview's tool bar in place of the frame's, its buttons turn pages, and Close returns to the
// editor with its menu and tool bar, its text unchanged and editable; closed with a preview up,
// the program keeps its tool bar for the next run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
