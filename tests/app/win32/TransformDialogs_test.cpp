// The control-code and width-conversion dialogs driven like a user in process: typed keys and a
// double click choose a code, the width checks come from and go back to "ConvFlag".
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/TxControlCodeDialog.h"
#include "app/win32/TxWidthConvertDialog.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "resources/TransformResources.h"
#include "settings/SettingRow.h"
#include "support/win32/DialogScript.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// Runs the two modal dialogs in process and drives them from a script whose steps receive the
// dialog's window while the Run call is still blocking. Results are checked after the call
// returns, through its return value and, for the width dialog, also the range argument and the
// stored flags. Each test gets a fresh fixture with its own memory store. The store is declared
// before the scope that refers to it, so it is destroyed after that scope.
class TransformDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR)); }
    MemoryProfileStore store_;
    ProfileStoreScope scope_{store_};
};

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

int CodeAfterTyping(WPARAM ch) {
    // The script has to exist before the dialog starts, because the Run call does not return until
    // the dialog ends. Its only step types the character and nothing presses OK, so the key itself
    // must close the dialog.
    DialogScript script({
        [ch](HWND d) { ::SendMessageA(::GetDlgItem(d, IDC_CONTROL_CODE_LIST), WM_CHAR, ch, 0); },
    });
    int code = RunControlCodeDialog(nullptr);
    EXPECT_FALSE(script.TimedOut());
    return code;
}

TEST_F(TransformDialogsTest, TypedKeysChooseTheirCode) {
    // DEL is written ^? in caret notation, so the typed 0x3F gives 0x7F, while a control character
    // such as 0x05 is its own code.
    EXPECT_EQ(CodeAfterTyping('?'), 0x7F);
    EXPECT_EQ(CodeAfterTyping(0x05), 0x05);
}

TEST_F(TransformDialogsTest, ListRowsAndOk) {
    int count = 0;
    std::string row28;
    DialogScript script({
        [&](HWND d) {
            HWND list = ::GetDlgItem(d, IDC_CONTROL_CODE_LIST);
            count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
            char text[64] = {};
            ::SendMessageA(list, LB_GETTEXT, 28, reinterpret_cast<LPARAM>(text));
            // LB_GETTEXT takes no buffer size, so the 64 bytes must hold the whole row. Row 28
            // describes code 0x1c, which is 28, so index and code agree here.
            row28 = text;
            // A blank keeps the list's own handling: the dialog stays.
            ::SendMessageA(list, WM_CHAR, ' ', 0);
            ::SendMessageA(list, LB_SETCURSEL, 13, 0);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    // LB_SETCURSEL sends the dialog no selection notice, so row 13 becomes 0x0D only if the
    // selection is read when OK is pressed.
    EXPECT_EQ(RunControlCodeDialog(nullptr), 0x0D);
    EXPECT_EQ(count, 33);
    EXPECT_EQ(row28, " 0x1c  28  FS   ^\\");
}

TEST_F(TransformDialogsTest, WidthChecksComeFromAndGoBackToTheStoredFlags) {
    TxSettingRow& flags = WidthChoiceRow();
    flags.SetInt(0x0512);  // half-to-full: katakana and letters; full-to-half: ASCII symbols and digits
    std::string title;
    bool selectionEnabled = true, wholeFile = false;
    bool letters = false, katakana = false, digits = true;
    DialogScript script({
        [&](HWND d) {
            char text[64] = {};
            ::GetWindowTextA(d, text, sizeof text);
            title = text;
            letters = Checked(d, IDC_WIDTH_LETTERS);
            katakana = Checked(d, IDC_WIDTH_KATAKANA);
            digits = Checked(d, IDC_WIDTH_DIGITS);
            selectionEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_WIDTH_SELECTION)) != FALSE;
            wholeFile = Checked(d, IDC_WIDTH_WHOLE_FILE);
            Press(d, IDC_WIDTH_SPACE);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    int range = 0;
    // Direction 1 works on the high byte: the stored 0x05 plus 0x08 for the pressed space box
    // gives 0x0D00.
    EXPECT_EQ(RunWidthConvertDialog(nullptr, 1, &range), 0x0D00);
    EXPECT_EQ(title, "半角から全角へ変換");
    EXPECT_TRUE(letters);
    EXPECT_TRUE(katakana);
    EXPECT_FALSE(digits);
    EXPECT_FALSE(selectionEnabled);
    EXPECT_TRUE(wholeFile);
    // The range went in as 0, which left the selection choice disabled and the whole file checked,
    // and comes out as 2.
    EXPECT_EQ(range, 2);
    // Only the high byte changed: the low byte 0x12 belongs to the other direction and must
    // survive.
    EXPECT_EQ(flags.GetInt(), 0x0D12);

    DialogScript cancel({[](HWND d) { ClickButton(d, IDCANCEL); }});
    // A value other than the earlier result shows that Cancel leaves the caller's range alone, as
    // it does the stored flags.
    range = 3;
    EXPECT_EQ(RunWidthConvertDialog(nullptr, 0, &range), 0);
    EXPECT_EQ(range, 3);
    EXPECT_EQ(flags.GetInt(), 0x0D12);
}

}  // namespace
