// Edits that must change the text exactly as a user means them, in the real program: a keyboard
// rectangle widened past a short line, a recorded macro replaying each key once (Delete,
// Backspace, Tab over lines, typing and Enter), Unicode-only clipboard text, another
// program's clipboard text ending in a lone lead byte, the completion list closing when the
// view is left, and the changed-line marks across undo and redo to the saved text; each file
// saved and its bytes compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kUndo = 0xE12B, kRedo = 0xE12C;
constexpr UINT kGoToLine = 0x7401;
constexpr UINT kChangedMarker = 35125, kChangedBackground = 35126, kChangedBoth = 35127;
constexpr UINT kNextChangedLine = 35304;
constexpr UINT kMacroRecord = 35213, kMacroPlay = 35215, kMacroStop = 35216;
constexpr UINT kCompleteWord = 35312;
const char kCompletePopupClass[] = "VelinPadCompletePopup";
constexpr int kPositionPane = 1;

// The caret position the program shows once it has taken every key typed so far, so that a
// command sent afterwards does not overtake them.
bool WaitForPosition(const ProgramProbe& probe, const std::string& position) {
    // The panes follow at idle time, which a posted message brings after a sent command.
    probe.Post(WM_NULL, 0, 0);
    for (int i = 0; i < 250; ++i) {
        if (probe.StatusText(kPositionPane) == position) return true;
        Sleep(20);
    }
    ADD_FAILURE() << "the position pane shows " << probe.StatusText(kPositionPane) << ", not " << position;
    return false;
}

bool PressTimes(const ProgramProbe& probe, WORD key, int times, const std::vector<WORD>& modifiers = {}) {
    for (int i = 0; i < times; ++i)
        if (!probe.PressKey(key, modifiers)) return false;
    return true;
}

// The document's modified mark in the title.
bool ShowsModified(const ProgramProbe& probe) { return probe.Title().find(" *") != std::string::npos; }

TEST(EditingProgram, RectangleMacroAndForeignPasteReachTheSavedFile) {
    const std::string path = TempFile("velin-editing-e2e.txt",
                                      "abcdefgh\r\nab\r\nabcdefgh\r\nXYZ\r\n日本\r\nstart\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());

    // Rectangle mode, then widened by keys past the short second line.
    ASSERT_TRUE(PressTimes(probe, VK_RIGHT, 3));
    ASSERT_TRUE(probe.PressKey(VK_F8, {VK_CONTROL, VK_SHIFT}));
    ASSERT_TRUE(probe.PressKey(VK_DOWN, {VK_SHIFT}));
    ASSERT_TRUE(PressTimes(probe, VK_RIGHT, 3, {VK_SHIFT}));
    ASSERT_TRUE(probe.PressKey(VK_DOWN, {VK_SHIFT}));
    ASSERT_TRUE(probe.PressKey('C', {VK_CONTROL}));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(ProgramProbe::ClipboardText(), "def\r\n\r\ndef\r\n");
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));  // back to a stream caret at the corner

    // A recorded Delete plays once: "XYZ" becomes "Z".
    ASSERT_TRUE(probe.PressKey(VK_DOWN));
    ASSERT_TRUE(probe.PressKey(VK_HOME));
    ASSERT_TRUE(WaitForPosition(probe, "4 行 1 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroRecord));
    ASSERT_TRUE(probe.PressKey(VK_DELETE));
    ASSERT_TRUE(WaitForPosition(probe, "4 行 1 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroStop));
    ASSERT_TRUE(probe.SendCommand(kMacroPlay));

    // Typing and two Backspaces on the empty last line play once: "a" then "aa".
    ASSERT_TRUE(PressTimes(probe, VK_DOWN, 3));
    ASSERT_TRUE(WaitForPosition(probe, "7 行 1 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroRecord));
    ASSERT_TRUE(probe.Type("abc"));
    ASSERT_TRUE(PressTimes(probe, VK_BACK, 2));
    ASSERT_TRUE(WaitForPosition(probe, "7 行 2 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroStop));
    ASSERT_TRUE(probe.SendCommand(kMacroPlay));

    // Another program's text ending in a lone lead byte, pasted before "日" and as a line after it:
    // the byte becomes "?", as the message says.
    ASSERT_TRUE(PressTimes(probe, VK_UP, 2));
    ASSERT_TRUE(probe.PressKey(VK_HOME));
    ASSERT_TRUE(WaitForPosition(probe, "5 行 1 列"));
    ASSERT_TRUE(ProgramProbe::SetClipboardText("くきわよた\r\n\x88"));
    ASSERT_TRUE(probe.PressKey('V', {VK_CONTROL}));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.StatusText(0), "シフトJISにない文字を「?」に置き換えました.");
    ASSERT_TRUE(probe.PressKey(VK_RIGHT));
    ASSERT_TRUE(probe.PressKey('V', {VK_CONTROL, VK_SHIFT}));
    ASSERT_TRUE(WaitForPosition(probe, "9 行 1 列"));

    // Tab over two selected lines indents them once per play.
    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(PressTimes(probe, VK_DOWN, 2, {VK_SHIFT}));
    ASSERT_TRUE(WaitForPosition(probe, "3 行 1 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroRecord));
    ASSERT_TRUE(probe.PressKey(VK_TAB));
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(probe.SendCommand(kMacroStop));
    ASSERT_TRUE(probe.SendCommand(kMacroPlay));

    // Typing and Enter at the text's end.
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL}));
    ASSERT_TRUE(WaitForPosition(probe, "11 行 3 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroRecord));
    ASSERT_TRUE(probe.Type("x\n"));
    ASSERT_TRUE(WaitForPosition(probe, "12 行 1 列"));
    ASSERT_TRUE(probe.SendCommand(kMacroStop));
    ASSERT_TRUE(probe.SendCommand(kMacroPlay));

    // Unicode text with no code page 932 form, offered by another program in that form only.
    ASSERT_TRUE(WaitForPosition(probe, "13 行 1 列"));
    ASSERT_TRUE(ProgramProbe::SetClipboardUnicode(L"\u00E9"));
    ASSERT_TRUE(probe.PressKey('V', {VK_CONTROL}));
    ASSERT_TRUE(WaitForPosition(probe, "13 行 2 列"));
    EXPECT_EQ(probe.StatusText(0), "シフトJISにない文字を「?」に置き換えました.");

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "\t\tabcdefgh\r\n\t\tab\r\nabcdefgh\r\nZ\r\nくきわよた\r\n?日\r\nくきわよた\r\n?\r\n本\r\n"
                               "start\r\naax\r\nx\r\n?");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Back at the text the file holds, by undo or redo, no line keeps its changed-line mark: in each
// display of the marks the view shows what it showed at that text, and the jump to the next
// changed line finds none; away from it again, the line is marked and the jump reaches it.
TEST(EditingProgram, UndoAndRedoToTheSavedTextLeaveNoChangedLineMarks) {
    const std::string path =
        TempFile("velin-marks-e2e.txt", "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(probe.MainWindow(), nullptr), &info));
    const HWND view = info.hwndFocus;
    ASSERT_NE(view, nullptr);
    const COLORREF changedBack = RGB(0xFF, 0xFF, 0x80);
    auto toTop = [&] {
        return probe.PressKey(VK_HOME, {VK_CONTROL}) && WaitForPosition(probe, "1 行 1 列");
    };
    auto typeOnLine = [&](int line, const char* text) {
        return probe.Post(kGoToLine, static_cast<WPARAM>(line), 0) &&
               WaitForPosition(probe, std::to_string(line) + " 行 1 列") && probe.Type(text) &&
               WaitForPosition(probe, std::to_string(line) + " 行 2 列");
    };
    // Painted once the program is idle.
    auto shot = [&] {
        probe.Sync();
        return probe.Screenshot(view);
    };
    const RECT all = {0, 0, 10000, 10000};

    const struct {
        const char* name;
        UINT command;
        bool background;
    } modes[] = {{"markers", kChangedMarker, false}, {"background", kChangedBackground, true}, {"both", kChangedBoth, true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        ASSERT_TRUE(probe.SendCommand(mode.command));
        ASSERT_TRUE(toTop());
        const ProbeScreenshot loaded = shot();
        ASSERT_TRUE(typeOnLine(3, "Z"));
        EXPECT_TRUE(ShowsModified(probe)) << probe.Title();
        if (mode.background) EXPECT_GT(shot().Count(all, changedBack), 0);
        ASSERT_TRUE(probe.SendCommand(kUndo));
        EXPECT_FALSE(ShowsModified(probe)) << probe.Title();
        ASSERT_TRUE(toTop());
        EXPECT_EQ(shot().DifferingPixels(loaded, probe.CaretRect()), 0);
        ASSERT_TRUE(probe.SendCommand(kNextChangedLine));
        EXPECT_TRUE(WaitForPosition(probe, "1 行 1 列"));
        ASSERT_TRUE(probe.SendCommand(kRedo));
        EXPECT_TRUE(ShowsModified(probe)) << probe.Title();
        if (mode.background) EXPECT_GT(shot().Count(all, changedBack), 0);
        ASSERT_TRUE(toTop());
        ASSERT_TRUE(probe.SendCommand(kNextChangedLine));
        EXPECT_TRUE(WaitForPosition(probe, "3 行 1 列"));
        ASSERT_TRUE(probe.SendCommand(kUndo));
        EXPECT_FALSE(ShowsModified(probe)) << probe.Title();
        ASSERT_TRUE(toTop());
        EXPECT_EQ(shot().DifferingPixels(loaded, probe.CaretRect()), 0);
    }

    // After a save: an edit and its undo, then undo past the save and redo back to it.
    ASSERT_TRUE(typeOnLine(3, "Z"));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_FALSE(ShowsModified(probe)) << probe.Title();
    ASSERT_TRUE(toTop());
    const ProbeScreenshot saved = shot();
    EXPECT_EQ(saved.Count(all, changedBack), 0);
    ASSERT_TRUE(typeOnLine(5, "Y"));
    EXPECT_GT(shot().Count(all, changedBack), 0);
    ASSERT_TRUE(probe.SendCommand(kUndo));
    EXPECT_FALSE(ShowsModified(probe)) << probe.Title();
    ASSERT_TRUE(toTop());
    EXPECT_EQ(shot().DifferingPixels(saved, probe.CaretRect()), 0);
    ASSERT_TRUE(probe.SendCommand(kUndo));
    EXPECT_TRUE(ShowsModified(probe)) << probe.Title();
    EXPECT_GT(shot().Count(all, changedBack), 0);
    ASSERT_TRUE(probe.SendCommand(kRedo));
    EXPECT_FALSE(ShowsModified(probe)) << probe.Title();
    ASSERT_TRUE(toTop());
    EXPECT_EQ(shot().DifferingPixels(saved, probe.CaretRect()), 0);
    ASSERT_TRUE(probe.SendCommand(kNextChangedLine));
    EXPECT_TRUE(WaitForPosition(probe, "1 行 1 列"));
    EXPECT_EQ(FileBytes(path), "line 1\r\nline 2\r\nZline 3\r\nline 4\r\nline 5\r\nline 6\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The list closes when the frame moves or is resized, when its scroll bar scrolls the view and
// when the focus leaves; Enter afterwards is a new line, not a candidate.
TEST(EditingProgram, TheCompletionListClosesWhenTheViewIsLeft) {
    const std::string path = TempFile("velin-popup-e2e.txt", "counter country\r\n\r\ncounter country\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    const HWND main = probe.MainWindow();
    RECT frame{};
    GetWindowRect(main, &frame);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info));
    const HWND view = info.hwndFocus;
    ASSERT_NE(view, nullptr);

    struct Case {
        const char* name;
        void (*leave)(HWND main, HWND view, const RECT& frame);
    } cases[] = {
        {"frame moved", [](HWND main, HWND, const RECT& f) {
             SetWindowPos(main, nullptr, f.left + 30, f.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         }},
        {"frame resized", [](HWND main, HWND, const RECT& f) {
             SetWindowPos(main, nullptr, 0, 0, f.right - f.left - 40, f.bottom - f.top - 30, SWP_NOMOVE | SWP_NOZORDER);
         }},
        // Down and back, so that the caret that keeps its place in the window comes back too.
        {"scroll bar", [](HWND, HWND view, const RECT&) {
             PostMessageA(view, WM_VSCROLL, SB_LINEDOWN, 0);
             PostMessageA(view, WM_VSCROLL, SB_LINEUP, 0);
         }},
    };
    // The words stay below the typing, within the lines the completion searches.
    ASSERT_TRUE(probe.PressKey(VK_DOWN));
    std::string expected = "counter country\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(probe.Activate(view));
        ASSERT_TRUE(probe.Type("co"));
        ASSERT_TRUE(probe.SendCommand(kCompleteWord));
        ASSERT_TRUE(probe.Sync());
        ASSERT_NE(probe.FindTopLevel(kCompletePopupClass), nullptr);
        c.leave(main, view, frame);
        ASSERT_TRUE(probe.Sync());
        EXPECT_EQ(probe.FindTopLevel(kCompletePopupClass), nullptr);
        ASSERT_TRUE(probe.Activate(view));
        ASSERT_TRUE(probe.PressKey(VK_RETURN));
        expected += "co\r\n";
    }
    // A window of this process takes the activation, so the view loses the focus.
    ASSERT_TRUE(probe.Activate(view));
    ASSERT_TRUE(probe.Type("co"));
    ASSERT_TRUE(probe.SendCommand(kCompleteWord));
    ASSERT_TRUE(probe.Sync());
    ASSERT_NE(probe.FindTopLevel(kCompletePopupClass), nullptr);
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    for (int i = 0; i < 50 && probe.FindTopLevel(kCompletePopupClass); ++i) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(20);
    }
    EXPECT_EQ(probe.FindTopLevel(kCompletePopupClass), nullptr);
    DestroyWindow(other);
    ASSERT_TRUE(probe.Activate(view));
    ASSERT_TRUE(probe.PressKey(VK_RETURN));
    expected += "co\r\n";
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_EQ(FileBytes(path), expected + "\r\ncounter country\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
