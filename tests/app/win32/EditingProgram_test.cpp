// Editing in the real program: a C file opened, re-indented whole by smart indent, two lines
// commented out, the marker of one removed with Delete and text typed and mended with Backspace,
// then saved and compared byte for byte; a function typed with smart indent on, with Enter at the
// end of a string that goes on to the next line; a rectangle commented, a bracket jump typed after and a
// guide line read back from the screen; comments on an HTML page with the markers of the language
// at each selection's start, and uncommented again.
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
constexpr UINT kMoveRight = 35241;
constexpr UINT kMoveDown = 35253;
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kUncomment = 35413;
constexpr int kModePane = 6;

bool SendTimes(const ProgramProbe& probe, UINT id, int times) {
    for (int i = 0; i < times; ++i)
        if (!probe.SendCommand(id)) return false;
    return true;
}

// Selects count characters from an offset of a line, as a stream or as a one-row rectangle.
bool SelectOnLine(const ProgramProbe& probe, int line, int offset, int count, bool rectangle = false) {
    return probe.SendCommand(kMoveTextStart) && SendTimes(probe, kMoveDown, line) &&
           SendTimes(probe, kMoveRight, offset) && (!rectangle || probe.SendCommand(kRectangleMode)) &&
           SendTimes(probe, kMoveRightExtend, count);
}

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

// Smart indent on, an empty C file typed into with the real keyboard: Enter after a string that a
// backslash carries on to the next line starts that line with nothing, so the string's value is
// what was typed; the lines after it are indented for the block again.
TEST(EditingProgram, EnterAtTheEndOfAContinuedStringTypedIntoACFileAddsNothing) {
    const std::string path = TempFile("te.c", "");
    ProgramProbe::ClearSettings();
    const DWORD smart = 2;
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", "AutoIndent", REG_DWORD,
                              &smart, sizeof smart),
              ERROR_SUCCESS);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    for (const char* line : {"void f()", "{", "if (a) {", "s = \"abc\\", "def\";", "x();", "}", "}"}) {
        ASSERT_TRUE(probe.Type(line));
        ASSERT_TRUE(probe.PressKey(VK_RETURN));
    }
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "void f()\r\n{\r\n\tif (a) {\r\n\t\ts = \"abc\\\r\ndef\";\r\n\t\tx();\r\n\t}\r\n}\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    ProgramProbe::ClearSettings();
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

// An HTML page whose script opens and closes within a line, and a line that begins inside a
// script: each comment takes the markers of the language where its selection starts, in the
// stream and the rectangle forms, and uncommenting the whole text gives the page back.
TEST(EditingProgram, CommentMarkersOfTheLanguageAtTheSelectionStart) {
    const std::string page =
        "<p>text<script>var x = 1;</script><b>y</b></p>\r\n"
        "<p>text<script>var x = 1;</script><b>y</b></p>\r\n"
        "<script>\r\n"
        "var y = 2;</script><b>z</b>\r\n";
    const std::string path = TempFile("velin-editing-comment.html", page);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());

    // "var x" on the first line, then "<b>y</b>" after the marker went in before it.
    ASSERT_TRUE(SelectOnLine(probe, 0, 15, 5));
    ASSERT_TRUE(probe.SendCommand(kCommentLines));
    ASSERT_TRUE(SelectOnLine(probe, 0, 37, 8));
    ASSERT_TRUE(probe.SendCommand(kCommentLines));
    // "var x" on the second line as a rectangle.
    ASSERT_TRUE(SelectOnLine(probe, 1, 15, 5, true));
    ASSERT_TRUE(probe.SendCommand(kCommentLines));
    // The empty selection left after the marker is a stream one again; the pane follows at idle time.
    probe.Post(WM_NULL, 0, 0);
    ASSERT_TRUE(probe.Sync());
    ASSERT_EQ(probe.StatusText(kModePane), "挿入");
    // "<b>z</b>" on a line that begins inside the script, as a block.
    ASSERT_TRUE(SelectOnLine(probe, 3, 19, 8));
    ASSERT_TRUE(probe.SendCommand(kCommentBlock));

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path),
              "<p>text<script>// var x = 1;</script><!-- <b>y</b> --></p>\r\n"
              "<p>text<script>// var x = 1;</script><b>y</b></p>\r\n"
              "<script>\r\n"
              "var y = 2;</script><!-- <b>z</b> -->\r\n");

    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    ASSERT_TRUE(probe.SendCommand(kUncomment));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), page);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
