// Starts the real program from another process, as the desktop does, reads its window back and
// closes it; the program must end by itself with exit code 0.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"

namespace {

TEST(ProgramSmoke, MainWindowOpensAnswersAndClosesCleanly) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("")) << "cannot start " << ProgramProbe::ProgramPath();
    EXPECT_TRUE(probe.Sync());
    EXPECT_NE(probe.Title().find("VelinPad"), std::string::npos) << probe.Title();

    ProbeScreenshot shot = probe.Screenshot();
    RECT client = {};
    GetClientRect(probe.MainWindow(), &client);
    EXPECT_GE(shot.width, client.right);
    EXPECT_EQ(shot.pixels.size(), static_cast<size_t>(shot.width) * shot.height);

    // The tool bar in the system colours: the button face behind and after the buttons, undo
    // greyed while there is nothing to undo, find drawn on the face.
    HWND bar = probe.FindChild(TOOLBARCLASSNAMEA);
    ASSERT_NE(bar, nullptr);
    auto enabled = [&](UINT id) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(bar, TB_ISBUTTONENABLED, id, 0, SMTO_NORMAL, 5000, &answer);
        return answer != 0;
    };
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(enabled(ID_EDIT_FIND));
    const RECT undo = probe.ToolBarButtonRect(bar, ID_EDIT_UNDO);
    const RECT find = probe.ToolBarButtonRect(bar, ID_EDIT_FIND);
    const RECT last = probe.ToolBarButtonRect(bar, ID_APP_ABOUT);
    ASSERT_GT(undo.right, undo.left);
    ASSERT_GT(find.right, find.left);
    const ProbeScreenshot toolBar = probe.Screenshot(bar);
    ASSERT_GT(toolBar.width, last.right + 4);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
    const RECT after = {last.right + 2, 0, toolBar.width, toolBar.height};
    EXPECT_EQ(toolBar.Count(after, face), area(after)) << "after the buttons";
    EXPECT_GT(toolBar.Count(undo, GetSysColor(COLOR_BTNSHADOW)), 10) << "undo is greyed, not blank";
    EXPECT_GT(toolBar.Count(undo, face), area(undo) / 2) << "undo's greyed image lies on the face";
    EXPECT_GT(toolBar.Count(find, RGB(0, 0, 0)), 10) << "find shows its image";
    EXPECT_GT(toolBar.Count(find, face), area(find) / 2);
    EXPECT_EQ(toolBar.Count(find, RGB(192, 192, 192)), 0) << "the image's background is the face";

    EXPECT_TRUE(probe.Dialogs().empty());
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(probe.ExitCode(), 0u);
}

}  // namespace
