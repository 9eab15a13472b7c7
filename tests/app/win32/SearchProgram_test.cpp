// Search and replace in the real program, driven from outside like a user: the find dialog
// selects a match that typing then replaces, F3 finds the next one, and replace-all from the
// replace dialog saves the same bytes sed writes for the same input.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/SearchResources.h"
#include "support/SedReplaceCases.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kShowFind = 57636;
constexpr UINT kShowReplace = 57641;
constexpr UINT kFileSave = 0xE103;

ProbeDialog WaitForCaption(const ProgramProbe& probe, const std::string& caption) {
    return probe.WaitForDialog([&](const ProbeDialog& d) { return d.caption == caption; });
}

TEST(SearchProgram, FindDialogSelectsTheMatchAndF3FindsTheNext) {
    const std::string path = TempFile("velin-search-e2e.txt", "one two needle three\r\nneedle\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    probe.PostCommand(kShowFind);
    const ProbeDialog find = WaitForCaption(probe, "文字列の検索");
    ASSERT_NE(find.window, nullptr);
    SetDlgItemTextA(find.window, IDC_FIND_TEXT, "needle");
    ProgramProbe::Answer(find, IDC_FIND_NEXT);
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.StatusText(0), "文字列 \"needle\" が見つかりました.");
    ProgramProbe::Answer(find, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(find.window));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("X"));
    ASSERT_TRUE(probe.PressKey(VK_F3));
    ASSERT_TRUE(probe.Type("Y"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), "one two X three\r\nY\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// One program and one run of the replace dialog for every case: each replaces all, the file is
// saved and compared, and the dialog's own undo button puts the text back for the next case.
TEST(SearchProgram, ReplaceAllSavesWhatSedWrites) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-replace-e2e.txt", sed_cases::kInput);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    probe.PostCommand(kShowReplace);
    const ProbeDialog replace = WaitForCaption(probe, "文字列の置換");
    ASSERT_NE(replace.window, nullptr);
    for (const sed_cases::Case& c : sed_cases::kCases) {
        if (!c.endToEnd) continue;
        SCOPED_TRACE(c.name);
        SetDlgItemTextA(replace.window, IDC_FIND_TEXT, c.find);
        SetDlgItemTextA(replace.window, IDC_REPLACE_TEXT, c.replacement);
        SendMessageA(GetDlgItem(replace.window, IDC_FIND_REGEX), BM_SETCHECK, c.regex ? BST_CHECKED : BST_UNCHECKED, 0);
        ProgramProbe::Answer(replace, IDC_REPLACE_ALL);
        const ProbeDialog report =
            probe.WaitForDialog([](const ProbeDialog& d) { return d.text.find("置換しました") != std::string::npos; });
        ASSERT_NE(report.window, nullptr);
        ProgramProbe::Answer(report, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(report.window));
        ASSERT_TRUE(probe.SendCommand(kFileSave));
        EXPECT_EQ(FileBytes(path), c.expected);
        ProgramProbe::Answer(replace, IDC_REPLACE_UNDO);
        ASSERT_TRUE(probe.Sync());
    }
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), sed_cases::kInput);
    ProgramProbe::Answer(replace, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(replace.window));
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
