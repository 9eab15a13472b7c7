// Which key-menu command a frame refuses: the one that follows the release of an Alt held for an
// accelerator or a mouse action; Alt alone, Alt with a menu's letter and F10 still open menus.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/AltKeyMenuGuard.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// Feeds a guard scripted input and checks whether it then refuses a key-menu command. A table row
// holds the steps, the key of that command and the expected answer. Take turns a step into the
// messages and calls the guard gets, and keeps Alt held through a KeyHeld between its press and
// its release. The test gives each row a new guard and a released Alt, so that one row can't
// influence the next.
enum class Step { kAltDown, kAltRepeat, kAltUp, kKeyDown, kKeyUp, kAccelerator, kAcceleratorNoAlt, kClick, kClickNoAlt };

struct GuardCase {
    const char* name;
    std::vector<Step> steps;
    LPARAM key;  // of the key-menu command that follows
    bool refused;
};

const GuardCase kCases[] = {
    {"Alt alone", {Step::kAltDown, Step::kAltRepeat, Step::kAltUp}, 0, false},
    {"Alt accelerator", {Step::kAltDown, Step::kAccelerator, Step::kKeyUp, Step::kAltUp}, 0, true},
    {"Alt accelerator with Alt repeating", {Step::kAltDown, Step::kAccelerator, Step::kAltRepeat, Step::kAltUp}, 0, true},
    {"Alt click", {Step::kAltDown, Step::kClick, Step::kAltUp}, 0, true},
    {"Alt letter names its menu", {Step::kAltDown, Step::kKeyDown, Step::kAltUp}, 'f', false},
    {"accelerator without Alt", {Step::kAccelerator, Step::kKeyUp, Step::kAltDown, Step::kAltUp}, 0, false},
    {"click before Alt", {Step::kClickNoAlt, Step::kAltDown, Step::kAltUp}, 0, false},
    {"Alt alone after an Alt accelerator", {Step::kAltDown, Step::kAccelerator, Step::kAltUp, Step::kAltDown, Step::kAltUp}, 0,
     false},
    {"F10 after an Alt click", {Step::kAltDown, Step::kClick, Step::kAltUp, Step::kKeyDown, Step::kKeyUp}, 0, false},
    {"accelerator while Alt is up", {Step::kAltDown, Step::kAltUp, Step::kAcceleratorNoAlt}, 0, false},
};

MSG Message(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// In the lParam of a keystroke message bit 29 says that Alt is down, bit 30 that the key was down
// before, and bit 31 that it is being released. kReleased sets bits 30 and 31.
constexpr LPARAM kAltContext = 1 << 29;
constexpr LPARAM kRepeat = 1 << 30;
constexpr LPARAM kReleased = static_cast<LPARAM>(3u << 30);

// A non-null alt means that Alt is down now, so the same step becomes a WM_SYSKEY message with Alt
// and a plain WM_KEY message without it. The caller must pass the same alt for all steps of a row.
void Take(AltKeyMenuGuard& guard, Step step, std::unique_ptr<KeyHeld>& alt) {
    switch (step) {
    case Step::kAltDown:
        alt = std::make_unique<KeyHeld>(VK_MENU);
        guard.Note(Message(WM_SYSKEYDOWN, VK_MENU, kAltContext));
        break;
    case Step::kAltRepeat: guard.Note(Message(WM_SYSKEYDOWN, VK_MENU, kAltContext | kRepeat)); break;
    case Step::kAltUp:
        alt.reset();
        guard.Note(Message(WM_SYSKEYUP, VK_MENU, kReleased));
        break;
    case Step::kKeyDown: guard.Note(Message(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, VK_F10, alt ? kAltContext : 0)); break;
    case Step::kKeyUp: guard.Note(Message(alt ? WM_SYSKEYUP : WM_KEYUP, VK_RIGHT, kReleased)); break;
    case Step::kAccelerator:
    case Step::kAcceleratorNoAlt:
        // An accelerator arrives as an ordinary key press first and is reported as translated
        // after it; the second call is what tells the guard that the key was used up.
        guard.Note(Message(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, VK_RIGHT, alt ? kAltContext : 0));
        guard.NoteAccelerator();
        break;
    case Step::kClick:
    case Step::kClickNoAlt:
        guard.Note(Message(WM_LBUTTONDOWN, MK_LBUTTON, 0));
        guard.Note(Message(WM_LBUTTONUP, 0, 0));
        break;
    }
}

TEST(AltKeyMenuGuard, RefusesOnlyTheKeyMenuAfterAnAltChord) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        AltKeyMenuGuard guard;
        std::unique_ptr<KeyHeld> alt;
        for (Step step : c.steps) Take(guard, step, alt);
        EXPECT_EQ(guard.RefusesKeyMenu(c.key), c.refused);
        // One refusal: the next key-menu command (F10, Alt again) opens the menu.
        EXPECT_FALSE(guard.RefusesKeyMenu(0));
    }
}

}  // namespace
