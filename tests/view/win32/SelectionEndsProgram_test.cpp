// The real program keeps the user's text when a key that moves nowhere follows a selection, and
// when a tag jump has no tag to start from: the typed key is inserted, the saved file shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kMatchingTag = 35423;
constexpr int kMessagePane = 0;
constexpr int kPositionPane = 1;

class SelectionEndsProgram : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

// The pane follows at idle time, which a posted message brings.
std::string PositionAfterIdle(const ProgramProbe& probe) {
    probe.Post(WM_NULL, 0, 0);
    probe.Sync();
    return probe.StatusText(kPositionPane);
}

TEST_F(SelectionEndsProgram, ShiftEndThenEndThenAKey) {
    const std::string path = TempFile("velin-select-end.txt", "abc def\r\nlast\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_SHIFT}));
    ASSERT_TRUE(probe.PressKey(VK_END));
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "abc defx\r\nlast\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(SelectionEndsProgram, SelectAllThenRightThenAKey) {
    const std::string path = TempFile("velin-select-all.txt", "one\r\n二つ\r\nthree");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey('A', {VK_CONTROL}));
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "one\r\n二つ\r\nthreex");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Between the letters of "in" there is no tag: Ctrl+] finds no bracket and no tag, the tag jump
// no tag; each says so on the status line, shows no box and selects nothing.
TEST_F(SelectionEndsProgram, TagJumpsBetweenTheLettersOfText) {
    const std::string path = TempFile("velin-tag-jump.html", "<div><div>in</div></div>\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_EQ(PositionAfterIdle(probe), "1 行 12 列");

    ASSERT_TRUE(probe.PressKey(VK_OEM_6, {VK_CONTROL}));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.StatusText(kMessagePane), "対応する括弧が見つかりません.");
    EXPECT_TRUE(probe.Dialogs().empty());
    ASSERT_TRUE(probe.Type("x"));

    ASSERT_TRUE(probe.SendCommand(kMatchingTag));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.StatusText(kMessagePane), "カーソルがHTMLタグ内にありません.");
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(PositionAfterIdle(probe), "1 行 13 列");
    ASSERT_TRUE(probe.Type("y"));

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "<div><div>ixyn</div></div>\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
