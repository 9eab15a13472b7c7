// Typing into the real program: Japanese and ASCII text typed as key events, movement keys, the
// keyboard macro and accelerator keys, then the file saved and its bytes compared; Alt held for
// an accelerator or a mouse action leaves no menu behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kGoToLine = 0x7401;
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kCopy = 0xE122;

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

// The caret's place as the position pane shows it.
struct PanePosition {
    int line = 0;
    int column = 0;
};

PanePosition CaretOf(const ProgramProbe& probe) {
    // "%d 行 %d 列": the two numbers in order.
    const std::string pane = probe.StatusText(1);
    PanePosition at;
    const std::size_t line = pane.find_first_of("0123456789");
    if (line == std::string::npos) return at;
    at.line = std::atoi(pane.c_str() + line);
    const std::size_t gap = pane.find_first_not_of("0123456789", line);
    const std::size_t column = gap == std::string::npos ? gap : pane.find_first_of("0123456789", gap);
    if (column != std::string::npos) at.column = std::atoi(pane.c_str() + column);
    return at;
}

std::string ManyLines() {
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + " of the text to draw on\r\n";
    return text;
}

// After Alt was used with something else, the next key is the text's: "@" goes in at the caret
// and Down moves it a line, with no menu open meanwhile.
void ExpectTheKeysReachTheText(const ProgramProbe& probe) {
    EXPECT_FALSE(probe.InMenuMode()) << "a menu is open";
    const PanePosition before = CaretOf(probe);
    ASSERT_TRUE(probe.Type("@")) << "the typed key did not reach the view";
    const PanePosition typed = CaretOf(probe);
    EXPECT_EQ(typed.line, before.line);
    EXPECT_EQ(typed.column, before.column + 1);
    ASSERT_TRUE(probe.PressKey(VK_DOWN));
    EXPECT_EQ(CaretOf(probe).line, typed.line + 1);
    EXPECT_FALSE(probe.InMenuMode()) << "a menu is open";
}

// Key presses (false) and releases (true) in this order, as a user's fingers may give them,
// then the wait until the program read them.
bool KeyEvents(const ProgramProbe& probe, const std::vector<std::pair<WORD, bool>>& events) {
    std::vector<INPUT> inputs;
    for (const auto& event : events) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = event.first;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(event.first, MAPVK_VK_TO_VSC));
        const bool extended = event.first == VK_RIGHT || event.first == VK_DOWN;
        input.ki.dwFlags = (event.second ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size() &&
           probe.WaitForTypedInput();
}

struct AltAccelerator {
    const char* name;
    WORD key;
    std::vector<WORD> modifiers;
    bool changesText;  // here, on a plain text line without a selection
};

const AltAccelerator kAltAccelerators[] = {
    {"Alt+Right draws right", VK_RIGHT, {VK_MENU}, true},
    {"Alt+Left draws left", VK_LEFT, {VK_MENU}, true},
    {"Alt+Up draws up", VK_UP, {VK_MENU}, true},
    {"Alt+Down draws down", VK_DOWN, {VK_MENU}, true},
    {"Alt+Home changes the line type", VK_HOME, {VK_MENU}, false},
    {"Shift+Alt+Right erases", VK_RIGHT, {VK_SHIFT, VK_MENU}, true},
    {"Alt+F8 comments the selection", VK_F8, {VK_MENU}, false},
    {"Alt+F10 comments the word", VK_F10, {VK_MENU}, false},
    {"Shift+Alt+T swaps lines", 'T', {VK_SHIFT, VK_MENU}, true},
    {"Ctrl+Alt+T swaps characters", 'T', {VK_CONTROL, VK_MENU}, true},
};

TEST(TypingEndToEnd, AltAcceleratorsRunTheirCommandAndLeaveNoMenuBehind) {
    const std::string path = TempFile("velin-alt-keys-e2e.txt", ManyLines());
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    for (const AltAccelerator& c : kAltAccelerators) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(probe.Send(kGoToLine, 10, 8));
        ASSERT_TRUE(probe.SendCommand(kSelectAll));
        ASSERT_TRUE(probe.SendCommand(kCopy));
        const std::string before = ProgramProbe::ClipboardText();
        ASSERT_TRUE(probe.Send(kGoToLine, 10, 8));
        ASSERT_TRUE(probe.PressKey(c.key, c.modifiers)) << "the keys after it went to a menu";
        ASSERT_TRUE(probe.SendCommand(kSelectAll));
        ASSERT_TRUE(probe.SendCommand(kCopy));
        EXPECT_EQ(ProgramProbe::ClipboardText() != before, c.changesText) << "the command did not run";
        ASSERT_TRUE(probe.Send(kGoToLine, 10, 8));
        ExpectTheKeysReachTheText(probe);
    }
    // Alt let go before the arrow: its release comes while the arrow is still down.
    for (WORD arrow : {VK_RIGHT, VK_DOWN}) {
        SCOPED_TRACE(arrow == VK_RIGHT ? "Alt+Right, Alt up first" : "Alt+Down, Alt up first");
        ASSERT_TRUE(probe.Send(kGoToLine, 10, 8));
        ASSERT_TRUE(KeyEvents(probe, {{VK_MENU, false}, {arrow, false}, {VK_MENU, true}, {arrow, true}}))
            << "the keys after it went to a menu";
        ExpectTheKeysReachTheText(probe);
    }

    // Alt alone enters the menu bar, and Alt with a menu's letter opens that menu.
    ASSERT_TRUE(probe.SendKey(VK_MENU));
    EXPECT_TRUE(probe.InMenuMode()) << "Alt alone did not enter the menu bar";
    ASSERT_TRUE(probe.SendKey(VK_ESCAPE));
    ASSERT_TRUE(probe.SendKey('F', {VK_MENU}));
    EXPECT_TRUE(probe.InMenuMode()) << "Alt+F did not open the File menu";
    for (int i = 0; i < 3 && probe.InMenuMode(); ++i) ASSERT_TRUE(probe.SendKey(VK_ESCAPE));
    EXPECT_FALSE(probe.InMenuMode());
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Alt held for a rectangle drag or a click in the text: once Alt is let go the keys are the
// text's again.
TEST(TypingEndToEnd, AltWithTheMouseLeavesNoMenuBehind) {
    const std::string path = TempFile("velin-alt-mouse-e2e.txt", ManyLines());
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    HWND view = probe.FocusWindow();
    ASSERT_TRUE(view);
    RECT client = {};
    GetClientRect(view, &client);
    const POINT from = {client.right / 3, client.bottom / 4};
    const POINT to = {client.right / 2, client.bottom / 3};
    // Away from the drag's press, or the two presses would make an Alt+double click.
    const POINT elsewhere = {client.right * 2 / 3, client.bottom / 2};
    struct {
        const char* name;
        POINT start;
        POINT end;
    } const actions[] = {{"Alt+drag", from, to}, {"Alt+click", elsewhere, elsewhere}};
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        ASSERT_TRUE(probe.Drag(view, action.start, action.end, {VK_MENU}));
        ASSERT_TRUE(probe.WaitForTypedInput()) << "the keys after it went to a menu";
        // An arrow first: a rectangle takes no typed text.
        ASSERT_TRUE(probe.PressKey(VK_RIGHT));
        ExpectTheKeysReachTheText(probe);
    }
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
