/*
 * Asks which character classes to convert and over what range, and remembers the classes for the
 * next run. RunWidthConvertDialog takes the bits for one direction out of the stored setting, and
 * the data exchange carries them to the check boxes and back. Only OK writes the setting and the
 * caller's range code; a cancel leaves both as they were.
 */
#include "app/win32/TxWidthConvertDialog.h"

#include "app/WidthConvertChoice.h"
#include "framework/DataExchange.h"
#include "resources/TransformResources.h"
#include "settings/SettingRow.h"

namespace {

TxSettingRow& PositionRow() {
    static TxSettingRow row("Workspace", "HanZenPos", "");
    return row;
}

struct ClassCheck {
    int id;
    int bit;
};

constexpr ClassCheck kChecks[] = {
    {IDC_WIDTH_LETTERS, 0x1},        {IDC_WIDTH_DIGITS, 0x2},       {IDC_WIDTH_KATAKANA, 0x4},
    {IDC_WIDTH_SPACE, 0x8},          {IDC_WIDTH_ASCII_SYMBOLS, 0x10}, {IDC_WIDTH_KANA_SYMBOLS, 0x20},
};

}  // namespace

TxSettingRow& WidthChoiceRow() {
    // The default 0x3F3F has all six class bits set in both bytes, so each direction starts with
    // everything checked.
    static TxSettingRow row("Workspace", "ConvFlag", 0x3F3F);
    return row;
}

TxWidthConvertDialog::TxWidthConvertDialog(int direction, int rangeCode, CWnd* parent)
    : TxDialog(IDD_WIDTH_CONVERT, parent), direction(direction), rangeCode(rangeCode) {
    positionRow = &PositionRow();
    // Without a selection the range starts at the whole file, and OnInitDialog disables the
    // selection button to match.
    range = rangeCode != 0 ? 0 : 1;
}

void TxWidthConvertDialog::DoDataExchange(CDataExchange* dx) {
    for (const ClassCheck& check : kChecks) {
        // The same loop serves both ways: on starts from the stored bit, and the exchange replaces
        // it only when reading the controls. Clearing the katakana box turns 0x3F into 0x3B.
        int on = (classes & check.bit) ? 1 : 0;
        DDX_Check(dx, check.id, on);
        classes = on ? classes | check.bit : classes & ~check.bit;
    }
    DDX_Radio(dx, IDC_WIDTH_SELECTION, range);
}

bool TxWidthConvertDialog::OnInitDialog() {
    bool result = TxDialog::OnInitDialog();
    SetWindowText(direction == 1 ? "半角から全角へ変換" : "全角から半角へ変換");
    if (rangeCode == 0) ::EnableWindow(GetDlgItem(IDC_WIDTH_SELECTION), FALSE);
    return result;
}

int RunWidthConvertDialog(CWnd* parent, int direction, int* rangeCode) {
    TxWidthConvertDialog dialog(direction, *rangeCode, parent);
    dialog.classes = width_choice::StoredClasses(WidthChoiceRow().GetInt(), direction);
    if (dialog.DoModal() != IDOK) return 0;
    // The stored value is passed in again because it also holds the other direction's classes.
    WidthChoiceRow().SetInt(width_choice::StoreClasses(WidthChoiceRow().GetInt(), direction, dialog.classes));
    *rangeCode = width_choice::RangeAfter(*rangeCode, dialog.range == 1);
    return width_choice::KindOf(dialog.classes, direction);
}
