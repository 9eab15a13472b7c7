// Positions left behind by replace-all in the real program, driven from outside like a user: the
// key typed after closing the replace dialog, Enter and undo at a line end that replace-all
// shortened, each saved and compared byte for byte; and typed keys reach the file before a command
// posted after them.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/SearchResources.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kShowReplace = 57641;
constexpr UINT kFileSave = 0xE103;
constexpr UINT kSelectAll = 57642;
constexpr UINT kMoveTextStart = 35259;

ProbeDialog WaitForBox(const ProgramProbe& probe, const std::function<bool(const ProbeDialog&)>& wanted) {
    for (DWORD waited = 0; waited < 10000; waited += 50) {
        for (const ProbeDialog& d : probe.Dialogs()) {
            if (wanted(d)) return d;
        }
        Sleep(50);
    }
    return ProbeDialog{};
}

bool WaitGone(HWND window) {
    for (int i = 0; i < 200 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(25);
    return !IsWindow(window) || !IsWindowVisible(window);
}

void Click(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Replace all over the whole file from the dialog, the report answered, the dialog closed.
void ReplaceAll(ProgramProbe& probe, const char* find, const char* replacement) {
    probe.PostCommand(kShowReplace);
    const ProbeDialog replace = WaitForBox(probe, [](const ProbeDialog& d) { return d.caption == "文字列の置換"; });
    ASSERT_NE(replace.window, nullptr);
    SetDlgItemTextA(replace.window, IDC_FIND_TEXT, find);
    SetDlgItemTextA(replace.window, IDC_REPLACE_TEXT, replacement);
    SendMessageA(GetDlgItem(replace.window, IDC_REPLACE_RANGE_FILE), BM_CLICK, 0, 0);
    Click(replace.window, IDC_REPLACE_ALL);
    const ProbeDialog report =
        WaitForBox(probe, [](const ProbeDialog& d) { return d.text.find("置換しました") != std::string::npos; });
    ASSERT_NE(report.window, nullptr);
    ProgramProbe::Answer(report, IDOK);
    ASSERT_TRUE(WaitGone(report.window));
    ProgramProbe::Answer(replace, IDOK);
    ASSERT_TRUE(WaitGone(replace.window));
    ASSERT_TRUE(probe.Activate());
}

// Puts bytes in the file through the program: everything selected, the bytes typed over it, saved.
void Retype(ProgramProbe& probe, const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(probe.SendCommand(kSelectAll));
    ASSERT_TRUE(probe.Type(bytes));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_EQ(FileBytes(path), bytes);
}

TEST(StalePositionsProgram, KeysAfterReplaceAllEditTheTextShown) {
    const std::string path = TempFile("velin-stale-e2e.txt", "aあい\r\n");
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

    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
