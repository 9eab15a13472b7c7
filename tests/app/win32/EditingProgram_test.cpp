// Editing in the real program: a C file opened, re-indented whole by smart indent, two lines
// commented out, the marker of one removed with Delete and text typed and mended with Backspace,
// then saved and compared byte for byte.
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

}  // namespace
