// Positions left behind by a command in the real program, driven from outside like a user: the key
// typed after closing the replace dialog, Enter and undo at a line end that replace-all shortened,
// delete to the row start after replace-all put line breaks in, undo in the other pane of a split
// window, each saved and compared byte for byte; and typed keys reach the file before a command
// posted after them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/SearchResources.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kShowReplace = 57641;
constexpr UINT kFileSave = 0xE103;
constexpr UINT kSelectAll = 57642;
constexpr UINT kMoveTextStart = 35259;
constexpr UINT kDeleteToRowStart = 35222;
constexpr UINT kDeleteToDisplayRowStart = 35394;
constexpr UINT kConvertFromUnicodeBigEndian = 35351;
constexpr UINT kCopyDisplayRow = 35385;
constexpr UINT kSplitColumns = 40008;

// Replace all over the whole file from the dialog, the report answered, the dialog closed.
void ReplaceAll(ProgramProbe& probe, const char* find, const char* replacement, bool regex = false) {
    probe.PostCommand(kShowReplace);
    const ProbeDialog replace = probe.WaitForDialog([](const ProbeDialog& d) { return d.caption == "文字列の置換"; });
    ASSERT_NE(replace.window, nullptr);
    SetDlgItemTextA(replace.window, IDC_FIND_TEXT, find);
    SetDlgItemTextA(replace.window, IDC_REPLACE_TEXT, replacement);
    SendMessageA(GetDlgItem(replace.window, IDC_FIND_REGEX), BM_SETCHECK, regex ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(GetDlgItem(replace.window, IDC_REPLACE_RANGE_FILE), BM_CLICK, 0, 0);
    ProgramProbe::Answer(replace, IDC_REPLACE_ALL);
    const ProbeDialog report =
        probe.WaitForDialog([](const ProbeDialog& d) { return d.text.find("置換しました") != std::string::npos; });
    ASSERT_NE(report.window, nullptr);
    ProgramProbe::Answer(report, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(report.window));
    ProgramProbe::Answer(replace, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(replace.window));
    ASSERT_TRUE(probe.Activate());
}

// Puts bytes in the file through the program: everything selected, the bytes typed over it, saved.
void Retype(ProgramProbe& probe, const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    ASSERT_TRUE(probe.Type(bytes));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_EQ(FileBytes(path), bytes);
}

// Puts bytes in the file as a paste over everything, saved.
void PasteOver(ProgramProbe& probe, const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    ASSERT_TRUE(ProgramProbe::SetClipboardText(bytes));
    ASSERT_TRUE(probe.PressKey('V', {VK_CONTROL}));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_EQ(FileBytes(path), bytes);
}

TEST(StalePositionsProgram, KeysAfterReplaceAllAndInTheOtherPaneEditTheTextShown) {
    // A Perl file, for the last case; the text of each case is put in by the program.
    const std::string path = TempFile("velin-stale-e2e.pl", "aあい\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());

    // Caret after あ: the word "あい" is taken as the selection and loses its place; x goes at the line end.
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ReplaceAll(probe, "a", "");
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "あいx\r\n");

    // Caret at the line start: the selection "a" is gone with its text.
    Retype(probe, path, "aあい\r\n");
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ReplaceAll(probe, "a", "");
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "xあい\r\n");

    // End of a line that replace-all shortens: Enter, then Ctrl+Z; then "x" and Ctrl+Z.
    const std::string line = "日本語のテキストです。ASCII text here.";
    const std::string replaced = "日本語のテキストです。 text here.\r\nnext\r\n";
    Retype(probe, path, line + "\r\nnext\r\n");
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ASSERT_TRUE(probe.PressKey(VK_END));
    ReplaceAll(probe, "ASCII", "");
    ASSERT_TRUE(probe.PressKey(VK_RETURN));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "日本語のテキストです。 text here.\r\n\r\nnext\r\n");
    ASSERT_TRUE(probe.PressKey('Z', {VK_CONTROL}));
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "日本語のテキストです。 text here.x\r\nnext\r\n");
    ASSERT_TRUE(probe.PressKey('Z', {VK_CONTROL}));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), replaced);

    // 150 typed characters, then a posted save: the file holds all of them.
    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    const std::string typed(150, 'k');
    ASSERT_TRUE(probe.Type(typed));
    probe.PostCommand(kFileSave);
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(FileBytes(path), typed);

    // Half-width kana typed on the last line, Shift+PageDown finds nothing below, replace-all puts
    // line breaks in above the caret; delete to the display row's start stays on the caret's line.
    std::string lines;
    for (int i = 0; i < 8; ++i) lines += "a b\r\n";
    PasteOver(probe, path, lines);
    ASSERT_TRUE(probe.Type("ﾈｦﾌｬｮﾓ"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(probe.PressKey(VK_NEXT, {VK_SHIFT}));
    ReplaceAll(probe, " ", "漢字\\n", true);
    ASSERT_TRUE(probe.SendCommand(kDeleteToDisplayRowStart));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    std::string expected;
    for (int i = 0; i < 8; ++i) expected += i == 4 ? "\r\nb\r\n" : "a漢字\r\nb\r\n";
    EXPECT_EQ(FileBytes(path), expected + "ﾈｦﾌｬｮﾓ");

    // A split window: the text emptied from the left pane, Enter and undo in the right pane.
    std::string perl;
    for (int i = 0; i < 80; ++i) perl += "my $x" + std::to_string(i) + " = shift; # 現在\r\n";
    PasteOver(probe, path, perl);
    ASSERT_TRUE(probe.SendCommand(kMoveTextStart));
    ASSERT_TRUE(probe.PressKey(VK_NEXT));
    ASSERT_TRUE(probe.PressKey(VK_NEXT));
    ASSERT_TRUE(probe.SendCommand(kSplitColumns));
    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    ASSERT_TRUE(probe.SendCommand(kConvertFromUnicodeBigEndian));
    ASSERT_TRUE(probe.SendCommand(kCopyDisplayRow));
    ASSERT_TRUE(probe.PressKey(VK_DELETE));
    ASSERT_TRUE(probe.SendCommand(kDeleteToRowStart));
    EXPECT_TRUE(probe.Dialogs().empty());
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    const std::string emptied = FileBytes(path);
    ASSERT_TRUE(probe.PressKey(VK_F6));
    ASSERT_TRUE(probe.PressKey(VK_RETURN));
    ASSERT_TRUE(probe.PressKey('Z', {VK_CONTROL}));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), emptied);
    EXPECT_EQ(emptied.find('\0'), std::string::npos);

    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
