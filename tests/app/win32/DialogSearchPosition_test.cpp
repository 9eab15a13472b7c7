// The status bar's position pane while the find and replace dialogs are open: every search that
// selects a match shows the caret's new line and column at once, not when the dialog closes.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "resources/SearchResources.h"
#include "support/win32/DialogScript.h"
#include "support/win32/EditorRig.h"
#include "support/win32/SearchDialogState.h"

namespace {

constexpr UINT kShowFind = 57636;
constexpr UINT kShowReplace = 57641;

// "needle" at line 3, column 3 and at line 20, column 5; "target" only at line 20, column 12.
std::string Page() {
    std::string text;
    for (int line = 1; line <= 25; ++line) {
        if (line > 1) text += "\r\n";
        text += line == 3 ? "a needle" : line == 20 ? "    needle target" : "line " + std::to_string(line);
    }
    return text;
}

HWND ComboEdit(HWND dialog, int id) { return ::FindWindowExA(::GetDlgItem(dialog, id), nullptr, "EDIT", nullptr); }

// Characters typed into a combo's edit field at its end, one message each ('\b' deletes).
void TypeInto(HWND dialog, int id, const char* text) {
    HWND edit = ComboEdit(dialog, id);
    ::SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
    for (const char* p = text; *p; ++p) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

// A key as the keyboard sends it to the find text, Shift held as given until Release.
class HeldShift {
public:
    void Press(HWND dialog, UINT key, bool shift) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(saved_, saved_ + 256, state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        ::PostMessageA(ComboEdit(dialog, IDC_FIND_TEXT), WM_KEYDOWN, key, 1);
    }
    void Release() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256] = {};
};

class DialogSearchPosition : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        Load(Page());
        Caret(0, 0);
        ASSERT_EQ(PaneText(ID_INDICATOR_POSITION), "1 行 1 列");
    }

    // The pane as it shows now: no idle update runs while a dialog is up.
    static std::string PositionPane() {
        CStatusBar& bar = Frame()->statusBar;
        char text[64] = {};
        ::SendMessageA(bar.m_hWnd, SB_GETTEXTA, bar.CommandToIndex(ID_INDICATOR_POSITION), reinterpret_cast<LPARAM>(text));
        return text;
    }

    DialogStateScope state_;
    std::vector<std::string> seen_;
    HeldShift shift_;

    DialogScript::Step Read() {
        return [this](HWND) {
            shift_.Release();
            seen_.push_back(PositionPane());
        };
    }
};

TEST_F(DialogSearchPosition, FindButtonsEnterAndF3) {
    g_optBeepMode = 0;
    DialogScript script({
        [this](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "needle");
            ClickButton(d, IDC_FIND_NEXT);
            seen_.push_back(PositionPane());
            ClickButton(d, IDC_FIND_NEXT);
            seen_.push_back(PositionPane());
            ClickButton(d, IDC_FIND_PREVIOUS);
            seen_.push_back(PositionPane());
            ::PostMessageA(ComboEdit(d, IDC_FIND_TEXT), WM_KEYDOWN, VK_RETURN, 1);
        },
        Read(),
        [this](HWND d) { shift_.Press(d, VK_F3, true); },
        Read(),
        [this](HWND d) { shift_.Press(d, VK_F3, false); },
        Read(),
        [](HWND d) { ClickButton(d, IDOK); },
    });
    Command(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(seen_, (std::vector<std::string>{"3 行 3 列", "20 行 5 列", "3 行 3 列", "20 行 5 列", "3 行 3 列",
                                                "20 行 5 列"}));
}

TEST_F(DialogSearchPosition, IncrementalSearchAndItsReturnToTheStart) {
    g_searchIncremental = 1;
    DialogScript script({
        [this](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "");
            TypeInto(d, IDC_FIND_TEXT, "target");
            seen_.push_back(PositionPane());
            TypeInto(d, IDC_FIND_TEXT, "\b\b\b\b\b\b");
            seen_.push_back(PositionPane());
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    Command(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(seen_, (std::vector<std::string>{"20 行 12 列", "1 行 1 列"}));
}

TEST_F(DialogSearchPosition, ReplaceStepsToTheNextMatch) {
    g_optBeepMode = 0;
    DialogScript script({
        [this](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "needle");
            SetItemText(d, IDC_REPLACE_TEXT, "pin");
            ClickButton(d, IDC_REPLACE_ONE);
            seen_.push_back(PositionPane());
            ClickButton(d, IDC_REPLACE_ONE);
            seen_.push_back(PositionPane());
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    Command(kShowReplace);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(seen_, (std::vector<std::string>{"3 行 3 列", "20 行 5 列"}));
    EXPECT_EQ(Doc()->GetLine(2)->Length(), 5);  // "a pin"
}

}  // namespace
