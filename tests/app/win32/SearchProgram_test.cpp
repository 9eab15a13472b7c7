// Search and replace in the real program, driven from outside like a user: the find dialog
// selects a match that typing then replaces, F3 finds the next one, replace-all from the replace
// dialog saves the same bytes sed writes for the same input, the dialogs' small buttons show
// their icons alone, and the Esc that stops a long step closes no box or dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// A button's picture once it has painted itself again.
ProbeScreenshot ButtonPicture(const ProgramProbe& probe, HWND button) {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    probe.Sync();
    return probe.Screenshot(button);
}

// The small buttons keep their texts for their mnemonics but draw only their icons: without its
// text a button looks the same, and Alt with the replace dialog's undo and redo letters presses them.
TEST(SearchProgram, SmallButtonsShowTheirIconAlone) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-icons-e2e.txt", "abc\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    struct DialogCase {
        UINT command;
        const char* caption;
        std::vector<int> buttons;
    };
    const DialogCase cases[] = {
        {kShowFind, "文字列の検索", {IDC_FIND_PATTERN_MENU, IDC_FIND_FUZZY_SETTINGS}},
        {kShowReplace, "文字列の置換",
         {IDC_FIND_PATTERN_MENU, IDC_REPLACE_PATTERN_MENU, IDC_FIND_FUZZY_SETTINGS, IDC_REPLACE_UNDO, IDC_REPLACE_REDO}},
    };
    std::vector<std::string> failures;
    for (const DialogCase& c : cases) {
        probe.PostCommand(c.command);
        const ProbeDialog dialog = WaitForCaption(probe, c.caption);
        ASSERT_NE(dialog.window, nullptr);
        for (int id : c.buttons) {
            HWND button = GetDlgItem(dialog.window, id);
            char text[64] = {};
            GetWindowTextA(button, text, sizeof text);
            const ProbeScreenshot withText = ButtonPicture(probe, button);
            SetWindowTextA(button, "");
            const ProbeScreenshot withoutText = ButtonPicture(probe, button);
            SetWindowTextA(button, text);
            if (text[0] == '\0' || withText.pixels.empty() || withText.pixels != withoutText.pixels) {
                failures.push_back(std::string(c.command == kShowFind ? "find " : "replace ") + std::to_string(id));
            }
        }
        if (c.command == kShowReplace) {
            // The mnemonics of the texts still press the buttons.
            SetDlgItemTextA(dialog.window, IDC_FIND_TEXT, "b");
            SetDlgItemTextA(dialog.window, IDC_REPLACE_TEXT, "X");
            ProgramProbe::Answer(dialog, IDC_REPLACE_ALL);
            const ProbeDialog report =
                probe.WaitForDialog([](const ProbeDialog& d) { return d.text.find("置換しました") != std::string::npos; });
            ASSERT_NE(report.window, nullptr);
            ProgramProbe::Answer(report, IDOK);
            ASSERT_TRUE(ProgramProbe::WaitUntilGone(report.window));
            ASSERT_TRUE(probe.Activate(GetDlgItem(dialog.window, IDC_FIND_TEXT)));
            const std::pair<WORD, const char*> presses[] = {{'X', "abc\r\n"}, {'Y', "aXc\r\n"}};
            for (const auto& [letter, expected] : presses) {
                ASSERT_TRUE(probe.PressKey(letter, {VK_MENU}));
                ASSERT_TRUE(probe.SendCommand(kFileSave));
                EXPECT_EQ(FileBytes(path), expected);
            }
        }
        ProgramProbe::Answer(dialog, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(dialog.window));
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// A text over 1000 bytes in a field of the find or replace dialog, closed every way a user
// closes it: the refusal box comes, and after its OK the dialog is still open with the focus on
// the field, so that the next keys edit the field and not the document.
struct RefusedClose {
    const char* name;
    UINT dialog;
    int field;
    const char* how;  // "Esc", "close box" or "閉じる"
};

const RefusedClose kRefusedCloses[] = {
    {"find text, Esc", kShowFind, IDC_FIND_TEXT, "Esc"},
    {"find text, close box", kShowFind, IDC_FIND_TEXT, "close box"},
    {"find text, 閉じる", kShowFind, IDC_FIND_TEXT, "閉じる"},
    {"replace dialog's find text, Esc", kShowReplace, IDC_FIND_TEXT, "Esc"},
    {"replace dialog's find text, close box", kShowReplace, IDC_FIND_TEXT, "close box"},
    {"replace dialog's find text, 閉じる", kShowReplace, IDC_FIND_TEXT, "閉じる"},
    {"replacement, Esc", kShowReplace, IDC_REPLACE_TEXT, "Esc"},
    {"replacement, close box", kShowReplace, IDC_REPLACE_TEXT, "close box"},
    {"replacement, 閉じる", kShowReplace, IDC_REPLACE_TEXT, "閉じる"},
};

// The middle of the close box, in the window's client coordinates.
POINT CloseBoxPoint(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
    POINT point = {frame.right - border - GetSystemMetrics(SM_CXSIZE) / 2,
                   frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYSIZE) / 2};
    ScreenToClient(window, &point);
    return point;
}

POINT Middle(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return {r.right / 2, r.bottom / 2};
}

TEST(SearchProgram, ARefusedTextKeepsTheDialogOpenOnItsFieldHoweverItIsClosed) {
    const std::string text = "one needle\r\ntwo\r\n";
    const std::string path = TempFile("velin-search-refused.txt", text);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    // 500 kanji and a letter: 501 characters, 1001 bytes.
    std::string tooLong;
    for (int i = 0; i < 500; ++i) tooLong += "漢";
    tooLong += "a";
    for (const RefusedClose& c : kRefusedCloses) {
        SCOPED_TRACE(c.name);
        probe.PostCommand(c.dialog);
        const ProbeDialog dialog = probe.WaitForDialog([](const ProbeDialog& d) { return d.caption.find("文字列の") == 0; });
        ASSERT_NE(dialog.window, nullptr);
        HWND field = GetDlgItem(dialog.window, c.field);
        HWND edit = FindWindowExA(field, nullptr, "Edit", nullptr);
        ASSERT_NE(edit, nullptr);
        SetDlgItemTextA(dialog.window, c.field, "");
        ASSERT_TRUE(ProgramProbe::SetClipboardText(tooLong));
        ASSERT_TRUE(probe.Click(edit, Middle(edit)));
        ASSERT_TRUE(probe.SendKey('V', {VK_CONTROL}));
        char typed[2048] = {};
        GetDlgItemTextA(dialog.window, c.field, typed, sizeof typed);
        ASSERT_EQ(std::string(typed), tooLong);

        const std::string how = c.how;
        if (how == "Esc") {
            ASSERT_TRUE(probe.SendKey(VK_ESCAPE));
        } else if (how == "close box") {
            ASSERT_EQ(SendMessageA(dialog.window, WM_NCHITTEST, 0, [&] {
                POINT p = CloseBoxPoint(dialog.window);
                ClientToScreen(dialog.window, &p);
                return MAKELPARAM(p.x, p.y);
            }()), HTCLOSE);
            ASSERT_TRUE(probe.Click(dialog.window, CloseBoxPoint(dialog.window)));
        } else {
            HWND button = GetDlgItem(dialog.window, IDOK);
            ASSERT_TRUE(probe.Click(button, Middle(button)));
        }
        const ProbeDialog refusal = probe.WaitForDialog(
            [&](const ProbeDialog& d) { return d.window != dialog.window && d.text == "1000 バイト以内で入力してください."; });
        ASSERT_NE(refusal.window, nullptr) << "no refusal came";
        ASSERT_TRUE(probe.SendKey(VK_RETURN));
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(refusal.window));
        ASSERT_TRUE(probe.Sync());
        EXPECT_TRUE(IsWindow(dialog.window) && IsWindowVisible(dialog.window)) << "the dialog closed";
        EXPECT_EQ(probe.FocusWindow(), edit) << "the focus is not on the refused field";
        // What the user types next edits the field.
        ASSERT_TRUE(probe.SendKey(VK_END));
        ASSERT_TRUE(probe.SendKey(VK_BACK));
        GetDlgItemTextA(dialog.window, c.field, typed, sizeof typed);
        EXPECT_EQ(std::string(typed), tooLong.substr(0, 1000));
        if (IsWindow(dialog.window)) {
            SetDlgItemTextA(dialog.window, c.field, "needle");
            ProgramProbe::Answer(dialog, IDOK);
            ASSERT_TRUE(ProgramProbe::WaitUntilGone(dialog.window));
        }
    }
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), text);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Esc held while a long search or Replace All runs stops it, and that press does nothing else:
// the box that says the change cannot be undone stays through the press, its repeat and its
// release, the dialog stays open after the stop, and the next press of Esc closes it.
struct EscStop {
    const char* name;
    WORD mnemonic;  // with Alt: the button that starts the step
    const char* find;
    const char* replacement;
    bool tooLargeToUndo;   // the box that says so comes before the report
    const char* status;    // the message pane afterwards; null: not looked at
    bool undoable;         // the dialog's undo button afterwards
};

const EscStop kEscStops[] = {
    {"Replace All that undo keeps", 'A', "^q", "r", false, "一括置換を中止しました.", true},
    {"次を検索", 'F', "nothing", "", false, nullptr, false},
    // Every line up to the z lines is matched with its line break, so the first look at Esc comes
    // after 3.6 MB of changes, more than undo keeps.
    {"Replace All past what undo keeps", 'A', "[aq]+\\n", "b\\n", true, "一括置換を中止しました.", false},
};

TEST(SearchProgram, TheEscThatStopsALongStepClosesNothing) {
    constexpr UINT kUndo = 57643;
    std::string text, stopped;
    for (int i = 0; i < 300; ++i) text += "q\r\n";
    for (int i = 0; i < 60; ++i) text += std::string(60000, 'a') + "\r\n";
    for (int i = 0; i < 360; ++i) stopped += "b\r\n";
    for (int i = 0; i < 300; ++i) {
        text += "z\r\n";
        stopped += "z\r\n";
    }
    const std::string path = TempFile("velin-search-esc-stop.txt", text);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    for (const EscStop& c : kEscStops) {
        SCOPED_TRACE(c.name);
        probe.PostCommand(kShowReplace);
        const ProbeDialog dialog = WaitForCaption(probe, "文字列の置換");
        ASSERT_NE(dialog.window, nullptr);
        SetDlgItemTextA(dialog.window, IDC_FIND_TEXT, c.find);
        SetDlgItemTextA(dialog.window, IDC_REPLACE_TEXT, c.replacement);
        SendMessageA(GetDlgItem(dialog.window, IDC_FIND_REGEX), BM_SETCHECK, BST_CHECKED, 0);
        // The button's mnemonic, and Esc held long enough to repeat.
        ASSERT_TRUE(probe.PressThenHoldKey(c.mnemonic, {VK_MENU}, VK_ESCAPE, 1));
        ProbeDialog tooLarge;
        if (c.tooLargeToUndo) {
            tooLarge = probe.WaitForDialog(
                [](const ProbeDialog& d) { return d.text.find("取り消すことができません") != std::string::npos; }, 30000);
            ASSERT_NE(tooLarge.window, nullptr);
        }
        ASSERT_TRUE(probe.ReleaseKey(30000));
        if (tooLarge.window) {
            EXPECT_TRUE(IsWindowVisible(tooLarge.window)) << "the Esc closed the box before it could be read";
            ProgramProbe::Answer(tooLarge, IDOK);
            ASSERT_TRUE(ProgramProbe::WaitUntilGone(tooLarge.window));
        }
        ASSERT_TRUE(probe.Sync());
        EXPECT_EQ(probe.Dialogs().size(), 1u) << "a box came after the stop";
        ASSERT_TRUE(IsWindowVisible(dialog.window)) << "the Esc that stopped the step closed the dialog";
        if (c.status) {
            EXPECT_EQ(probe.StatusText(0), c.status);
        }
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog.window, IDC_REPLACE_UNDO)) != FALSE, c.undoable);
        ASSERT_TRUE(probe.SendKey(VK_ESCAPE));
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(dialog.window)) << "a new Esc did not close the dialog";
        if (c.undoable) {
            ASSERT_TRUE(probe.SendCommand(kUndo));
        }
    }
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(FileBytes(path) == stopped) << "the saved file is not the text as the stop left it";
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
