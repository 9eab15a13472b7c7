// Typing into the real program: Japanese and ASCII text typed as key events, movement keys, the
// keyboard macro and accelerator keys, then the file saved and its bytes compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;

TEST(TypingEndToEnd, TypedTextMovesAndMacroReachTheSavedFile) {
    const std::string path = TempFile("velin-typing-e2e.txt", "abc\r\ndef\r\nghi\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());

    ASSERT_TRUE(probe.Type("あいう"));
    ASSERT_TRUE(probe.PressKey(VK_END));
    ASSERT_TRUE(probe.Type("x"));
    EXPECT_EQ(probe.StatusText(1), "1 行 11 列");

    // Record "go down, home, type ー>" and play it once on the third line.
    ASSERT_TRUE(probe.SendCommand(35213));
    ASSERT_TRUE(probe.PressKey(VK_DOWN));
    ASSERT_TRUE(probe.PressKey(VK_HOME));
    ASSERT_TRUE(probe.Type("ー>"));
    ASSERT_TRUE(probe.SendCommand(35216));
    ASSERT_TRUE(probe.SendCommand(35215));

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "あいうabcx\r\nー>def\r\nー>ghi\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The accelerator table in the program's own message loop: Insert for overwrite, Ctrl+Z for undo;
// the mode pane (the seventh) and the saved bytes show what they did.
TEST(TypingEndToEnd, AcceleratorKeysReachTheView) {
    const std::string path = TempFile("velin-keys-e2e.txt", "abc\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    constexpr int kModePane = 6;
    EXPECT_EQ(probe.StatusText(kModePane), "挿入");
    ASSERT_TRUE(probe.PressKey(VK_INSERT));
    EXPECT_EQ(probe.StatusText(kModePane), "上書");
    ASSERT_TRUE(probe.Type("XY"));
    ASSERT_TRUE(probe.PressKey(VK_INSERT));
    ASSERT_TRUE(probe.Type("-"));
    ASSERT_TRUE(probe.PressKey('Z', {VK_CONTROL}));  // takes the hyphen back
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "XYc\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
