// The colour page: the working items, its four buttons and OK.
#include "app/win32/options/TxColorOptionPage.h"

#include "app/win32/TxColorDialog.h"
#include "app/win32/TxFileDialog.h"
#include "base/ShowMessage.h"
#include "framework/DataExchange.h"
#include "framework/TxMessages.h"
#include "framework/WaitCursor.h"
#include "resources/OptionsDialogIds.h"
#include "settings/ColorTable.h"
#include "settings/Settings.h"

// Edits working copies of the colour items and user names, and touches the settings only in OnOK.
// The list draws from these copies and writes bold bits and names straight into them, while the
// checks live in the list box until DoDataExchange collects them. Saving and loading therefore
// call UpdateData first, which also applies an open name edit. Whatever replaces the copies as a
// whole ends with ShowChecks to bring the list back in step.
TxColorOptionPage::FileChooser TxColorOptionPage::chooseFile = ChooseColorFileWithDialog;
std::function<void()> TxColorOptionPage::colorsApplied;

bool ChooseColorFileWithDialog(CWnd* page, bool open, std::string& path) {
    // OFN_NOCHANGEDIR keeps browsing from changing the process's current directory.
    const DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    TxFileDialog dialog(open, "col", nullptr, flags, "色設定ファイル (*.col)|*.col|すべてのファイル (*.*)|*.*||", page);
    // m_ofn holds only a pointer to these characters, so the string must live until DoModal
    // returns.
    const std::string folder = g_settings ? g_settings->programDir : std::string();
    dialog.m_ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.m_ofn.lpstrTitle = open ? "表示色設定の読み込み" : "表示色設定の保存";
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

TxColorOptionPage::TxColorOptionPage(TxSettings* record)
    : TxOptionPage(IDD_OPTIONS_COLORS, record), items(record->items), userNames(record->userNames) {}

bool TxColorOptionPage::OnInitDialog() {
    ::EnableWindow(GetDlgItem(IDC_OPT_COLOR_CHANGE), FALSE);
    // The list must be attached to its control before Initialize can send it messages.
    list.SubclassDlgItem(IDC_OPT_COLOR_LIST, this);
    list.Initialize(&items, &userNames);
    return TxOptionPage::OnInitDialog();
}

// The checks are the list box's own state and must be set again; colours and names are read from
// the items at each paint, so a repaint is enough for them.
void TxColorOptionPage::ShowChecks() {
    for (std::size_t i = 0; i < items.size(); ++i) list.SetCheck(static_cast<int>(i), items[i].enabled);
    list.Invalidate(false);
}

void TxColorOptionPage::DoDataExchange(CDataExchange* dx) {
    // Only the direction from the controls is handled here, as Initialize and ShowChecks set the
    // checks.
    if (!dx->m_bSaveAndValidate) return;
    list.CloseNameEditor(true);
    for (std::size_t i = 0; i < items.size(); ++i) items[i].enabled = list.GetCheck(static_cast<int>(i)) ? 1 : 0;
}

bool TxColorOptionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_OPT_COLOR_LIST) {
        if (code == LBN_SELCHANGE) ::EnableWindow(GetDlgItem(IDC_OPT_COLOR_CHANGE), list.GetCurSel() >= 0);
        if (code == LBN_DBLCLK) ChangeColor();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_OPT_COLOR_CHANGE: ChangeColor(); return true;
        case IDC_OPT_COLOR_DEFAULTS: ResetToDefaults(); return true;
        case IDC_OPT_COLOR_SAVE: SaveColorFile(); return true;
        case IDC_OPT_COLOR_LOAD: LoadColorFile(); return true;
        default: break;
        }
    }
    return TxOptionPage::OnCommand(wParam, lParam);
}

void TxColorOptionPage::ChangeColor() {
    const int index = list.GetCurSel();
    if (index < 0) return;
    TxColorItem& item = items[static_cast<std::size_t>(index)];
    TxColorDialog dialog(item.color & kColorRgbMask, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK) return;
    // The colour dialog deals only in RGB, so the item's bold bit is carried over from the old
    // value.
    item.color = (dialog.GetColor() & kColorRgbMask) | (item.color & kColorBold);
    // Choosing a colour also switches the item on. Only the list's check changes here; enabled
    // follows at the next DoDataExchange.
    list.SetCheck(index, 1);
    list.RedrawRow(index);
}

void TxColorOptionPage::ResetToDefaults() {
    // The pending name is dropped, since all names are replaced below.
    list.CloseNameEditor(false);
    // A temporary record supplies the built-in values, so the user's settings stay as they are
    // until OK.
    TxSettings fresh;
    fresh.ResetColorItems();
    items = fresh.items;
    userNames = fresh.userNames;
    ShowChecks();
}

void TxColorOptionPage::SaveColorFile() {
    if (!UpdateData(true)) return;
    std::string path;
    if (!chooseFile || !chooseFile(this, false, path)) return;
    CWaitCursor wait;
    const std::string text = WriteColorFile(items, userNames, LoadColorNames(settings->shareDir));
    if (!WriteColorTextFile(path, text)) ShowMessage(mb::kOk | mb::kIconWarning, "ファイルが作成できません: %s", path.c_str());
}

void TxColorOptionPage::LoadColorFile() {
    if (!UpdateData(true)) return;
    std::string path;
    if (!chooseFile || !chooseFile(this, true, path)) return;
    CWaitCursor wait;
    std::string text;
    const TextFileRead status = ReadColorTextFile(path, text);
    if (status == TextFileRead::kCannotOpen) {
        ShowMessage(mb::kOk | mb::kIconWarning, "ファイルが開けません: %s", path.c_str());
        return;
    }
    // Loaded into copies, so a file found damaged partway leaves the page unchanged. They start
    // from the present values, which whatever the reader does not set will keep.
    ColorItems loaded = items;
    ColorUserNames loadedNames = userNames;
    const ColorFileRead read = status == TextFileRead::kOk
                                   ? ReadColorFile(text, loaded, loadedNames, LoadColorNames(settings->shareDir))
                                   : ColorFileRead{false, true};
    if (read.damaged) {
        ShowMessage(mb::kOk | mb::kIconWarning, "色設定ファイルとして読み込めません: %s", path.c_str());
        return;
    }
    if (!read.changed) return;
    items = loaded;
    userNames = loadedNames;
    ShowChecks();
}

void TxColorOptionPage::OnOK() {
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        TxColorItem& stored = settings->items[i];
        if (stored.color != items[i].color || stored.enabled != items[i].enabled) {
            stored = items[i];
            changed = true;
        }
    }
    // Names are stored even when no colour or switch differs, but a changed name alone causes no
    // redraw.
    settings->userNames = userNames;
    if (!changed) return;
    // The new colours are in force before the views are told to drop their old drawing.
    ApplyColors(settings->items);
    if (colorsApplied) colorsApplied();
    QueueChange(WM_TX_COLORSCHANGED, 0);
}
