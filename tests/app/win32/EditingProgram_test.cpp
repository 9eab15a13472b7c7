// Editing in the real program: a C file opened, re-indented whole by smart indent, two lines
// commented out, the marker of one removed with Delete and text typed and mended with Backspace,
// then saved and compared byte for byte; a rectangle commented, a bracket jump typed after and a
// guide line read back from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kSmartIndentFile = 35465;
constexpr UINT kCommentLines = 35410;
constexpr UINT kMoveTextStart = 35259;
constexpr UINT kMoveDownExtend = 35254;
constexpr UINT kMoveRightExtend = 35242;
constexpr UINT kMoveUp = 35251;
constexpr UINT kMoveTextEnd = 35261;
constexpr UINT kRectangleMode = 35218;
constexpr UINT kCommentBlock = 35411;
constexpr UINT kJumpMatchingBracket = 35235;
constexpr UINT kGuideAtCaret = 35469;
constexpr UINT kClearGuides = 35470;

TEST(EditingProgram, SmartIndentCommentAndDeleteReachTheSavedFile) {
    const std::string path = TempFile("velin-editing-e2e.c",
                                      "int f(int x)\r\n{\r\nif (x) {\r\nreturn 1;\r\n}\r\nreturn 0;\r\n}\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());

    ASSERT_TRUE(probe.SendCommand(kSmartIndentFile));
    // Comment out the first two lines (a blank follows the marker by default), take the first
    // marker away again and type a block comment in its place, mending a typo with Backspace.
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ASSERT_TRUE(probe.SendCommand(kMoveDownExtend));
    ASSERT_TRUE(probe.SendCommand(kMoveDownExtend));
    ASSERT_TRUE(probe.SendCommand(kCommentLines));
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ASSERT_TRUE(probe.PressKey(VK_DELETE));
    ASSERT_TRUE(probe.PressKey(VK_DELETE));
    ASSERT_TRUE(probe.Type("/*x*/"));
    ASSERT_TRUE(probe.PressKey(VK_BACK));
    ASSERT_TRUE(probe.Type("/"));

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path),
              "/*x*/ int f(int x)\r\n// {\r\n\tif (x) {\r\n\t\treturn 1;\r\n\t}\r\n\treturn 0;\r\n}\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The window under the middle of the frame: the editor view.
HWND ViewOf(const ProgramProbe& probe) {
    RECT frame;
    GetWindowRect(probe.MainWindow(), &frame);
    return WindowFromPoint(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

TEST(EditingProgram, RectangleCommentBracketJumpAndGuideLine) {
    const std::string path = TempFile("velin-editing-rect.c", "int a;\r\nint b;\r\nf(x);\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());

    // Columns 4 to 5 of the first two lines as a rectangle, then block comments on each row.
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_TRUE(probe.SendCommand(kRectangleMode));
    ASSERT_TRUE(probe.SendCommand(kMoveRightExtend));
    ASSERT_TRUE(probe.SendCommand(kMoveDownExtend));
    ASSERT_TRUE(probe.SendCommand(kCommentBlock));

    // From before "(" to its partner, where the typing goes.
    ASSERT_TRUE(probe.SendCommand(kMoveTextEnd));
    ASSERT_TRUE(probe.SendCommand(kMoveUp));
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_TRUE(probe.SendCommand(kJumpMatchingBracket));
    ASSERT_TRUE(probe.Type("y"));

    // A guide at the caret's column: one vertical line of one colour, nothing beside it.
    ASSERT_TRUE(probe.SendCommand(kGuideAtCaret));
    ASSERT_TRUE(probe.PressKey(VK_END));
    ASSERT_TRUE(probe.Sync());
    HWND view = ViewOf(probe);
    ASSERT_NE(view, probe.MainWindow());
    const ProbeScreenshot with = probe.Screenshot(view);
    ASSERT_TRUE(probe.SendCommand(kClearGuides));
    ASSERT_TRUE(probe.Sync());
    const ProbeScreenshot without = probe.Screenshot(view);
    ASSERT_EQ(with.width, without.width);
    ASSERT_EQ(with.height, without.height);
    std::vector<int> changedPerColumn(with.width, 0);
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) changedPerColumn[x] += with.At(x, y) != without.At(x, y);
    }
    int guideX = 0;
    for (int x = 1; x < with.width; ++x) {
        if (changedPerColumn[x] > changedPerColumn[guideX]) guideX = x;
    }
    EXPECT_GE(changedPerColumn[guideX], 30) << "a line through the ruler and the three rows";
    EXPECT_EQ(changedPerColumn[guideX - 1], 0);
    EXPECT_EQ(changedPerColumn[guideX + 1], 0);
    int otherColours = 0;
    DWORD lineColour = 0;
    for (int y = 0; y < with.height; ++y) {
        if (with.At(guideX, y) == without.At(guideX, y)) continue;
        if (lineColour == 0) lineColour = with.At(guideX, y) | 0x1000000;
        otherColours += (with.At(guideX, y) | 0x1000000) != lineColour;
    }
    EXPECT_EQ(otherColours, 0);

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "int /* a */;\r\nint /* b */;\r\nf(xy);\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
