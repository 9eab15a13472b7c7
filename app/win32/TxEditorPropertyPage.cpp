// The document's properties page.
#include "app/win32/TxEditorPropertyPage.h"

#include <commctrl.h>

#include <ctime>

#include "app/win32/CVelinPadDoc.h"
#include "framework/DataExchange.h"
#include "framework/EntryWidths.h"
#include "language/LangMap.h"
#include "resources/ShellResources.h"
#include "settings/OptionVariables.h"

namespace {

// A width of 1 is kept as the wish; the document lays it out as 2.
constexpr int kMinTab = 1;
// Both the spin button's range and the check in DoDataExchange use these limits, so they cannot
// drift apart.
constexpr int kMaxTab = 32;

// The file's modification time in the locale's own form, empty when it cannot be read.
std::string FileDate(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::string();
    // The two 32-bit halves are joined through the union. For example, 116444736000000000 ticks
    // divide to 11644473600 seconds, and subtracting the same number gives 0, the start of 1970.
    ULARGE_INTEGER ticks;
    ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
    ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
    // From 100 ns since 1601 to seconds since 1970.
    const std::time_t seconds = static_cast<std::time_t>(ticks.QuadPart / 10000000ULL - 11644473600ULL);
    // localtime returns null for a time it cannot represent, and its result lies in a buffer that
    // later calls reuse, so it is formatted at once.
    std::tm* local = std::localtime(&seconds);
    char text[128] = {};
    if (!local || !std::strftime(text, sizeof text, "%c", local)) return std::string();
    return text;
}

// An empty text counts as blank too, since no character is found in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// Copies the document's state into the fields. Both boxes start as ticked; OnInitDialog unticks
// them when the document has no language or tab width of its own.
TxEditorPropertyPage::TxEditorPropertyPage(CVelinPadDoc& document)
    : TxPropertyPage(IDD_EDITOR_PROPERTIES), document_(document) {
    fileName = document.GetPathName();
    size = document.GetTotalLength();
    editProhibited = document.IsEditProhibited() ? 1 : 0;
    modified = document.IsModified() ? 1 : 0;
    // The indent state is read from the global option and not from the document.
    indent = g_optAutoIndent;
    language = document.LanguageState().langName;
    languageBox = 1;
    tabWidth = document.LanguageState().langTabWidth;
    tabBox = 1;
}

bool TxEditorPropertyPage::OnInitDialog() {
    // What the document has without a wish: its file's language, or the command line's.
    std::string name = document_.LanguageState().runLangName;
    // The looked-up values are what EnableControls shows while a box is off, so they are settled
    // before any control is filled.
    document_.LookupLanguage(document_.PathName(), name, defaultTab_);
    defaultLanguage_ = LanguageMap().FindLanguage(name);
    if (language.empty()) languageBox = 0;
    // A width of 0 stands for no wish. With a default of 4 the page then shows 4 with the box off,
    // and OnKillActive turns the field back into 0.
    if (tabWidth == 0) {
        tabBox = 0;
        tabWidth = defaultTab_;
    }
    if (!IsBlank(fileName)) date = FileDate(fileName);

    // The template's three states become two: auto indent on or off.
    HWND indentBox = GetDlgItem(IDC_PROP_INDENT);
    ::SendMessageA(indentBox, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
    ::SetWindowTextA(indentBox, "オートインデント(&I)");

    HWND combo = GetDlgItem(IDC_PROP_LANGUAGE);
    std::vector<TxLangProperty*> all;
    LanguageMap().GetAllLanguages(all);
    // Each item carries its property's address, and selection works by that address instead of by
    // position or title. The page does not own the properties, so they have to outlive the list.
    // Hidden languages get no item.
    for (TxLangProperty* property : all) {
        if (property->IsHidden()) continue;
        const LRESULT item = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(property->title.c_str()));
        if (item >= 0) ::SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(property));
    }
    FitDroppedWidth(combo);
    if (languageBox) SelectLanguage(LanguageMap().FindLanguage(language));
    ::SendMessageA(GetDlgItem(IDC_PROP_TAB_SPIN), UDM_SETRANGE32, kMinTab, kMaxTab);

    // EnableControls reads the check boxes from the window and not from the fields, so it has to
    // wait until the base call has put the fields into the controls.
    TxPropertyPage::OnInitDialog();
    EnableControls();
    return true;
}

// Runs in both directions. Date and size are only written to the window and are never read back.
void TxEditorPropertyPage::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_PROP_PATH, fileName);
    if (!dx->m_bSaveAndValidate) {
        ::SetDlgItemTextA(m_hWnd, IDC_PROP_DATE, date.c_str());
        ::SetDlgItemInt(m_hWnd, IDC_PROP_SIZE, static_cast<UINT>(size), FALSE);
    }
    DDX_Check(dx, IDC_PROP_EDIT_PROHIBITED, editProhibited);
    DDX_Check(dx, IDC_PROP_MODIFIED, modified);
    DDX_Check(dx, IDC_PROP_INDENT, indent);
    DDX_Check(dx, IDC_PROP_TAB_BOX, tabBox);
    DDX_Check(dx, IDC_PROP_LANGUAGE_BOX, languageBox);
    // With the box off, the edit field shows the default, which is no wish of the user, so it is
    // not read back. The range check is skipped as well, so a default outside 1 to 32 cannot keep
    // the user on the page.
    if (!dx->m_bSaveAndValidate || tabBox) {
        DDX_Text(dx, IDC_PROP_TAB_WIDTH, tabWidth);
        if (tabBox) DDV_MinMaxInt(dx, tabWidth, kMinTab, kMaxTab);
    }
}

// The base call comes first because it reads and checks the controls, and a failed check keeps the
// page open. After that an unticked box is turned into its "no wish" value: an empty language name
// or a tab width of 0.
bool TxEditorPropertyPage::OnKillActive() {
    if (!TxPropertyPage::OnKillActive()) return false;
    const TxLangProperty* selected = SelectedLanguage();
    language = languageBox && selected ? selected->name : std::string();
    if (!tabBox) tabWidth = 0;
    return true;
}

// When no item carries this address, as with null or a hidden language, the present selection
// stays as it is.
void TxEditorPropertyPage::SelectLanguage(const TxLangProperty* property) {
    HWND combo = GetDlgItem(IDC_PROP_LANGUAGE);
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<const TxLangProperty*>(::SendMessageA(combo, CB_GETITEMDATA, i, 0)) == property) {
            ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

const TxLangProperty* TxEditorPropertyPage::SelectedLanguage() const {
    HWND combo = GetDlgItem(IDC_PROP_LANGUAGE);
    const LRESULT selected = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives the negative CB_ERR when nothing is selected.
    if (selected < 0) return nullptr;
    return reinterpret_cast<const TxLangProperty*>(::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

// Goes by the window's check boxes, since the fields are out of date between data exchanges.
// Turning a box off also replaces what the user had entered with the default.
void TxEditorPropertyPage::EnableControls() {
    const bool tabs = ::IsDlgButtonChecked(m_hWnd, IDC_PROP_TAB_BOX) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_PROP_TAB_WIDTH), tabs);
    ::EnableWindow(GetDlgItem(IDC_PROP_TAB_SPIN), tabs);
    if (!tabs) ::SetDlgItemInt(m_hWnd, IDC_PROP_TAB_WIDTH, static_cast<UINT>(defaultTab_), FALSE);
    const bool languages = ::IsDlgButtonChecked(m_hWnd, IDC_PROP_LANGUAGE_BOX) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_PROP_LANGUAGE), languages);
    if (!languages) SelectLanguage(defaultLanguage_);
}

void TxEditorPropertyPage::OnTabBox() {
    EnableControls();
    // The focus moves only after EnableControls, because a disabled window cannot take it.
    if (::IsDlgButtonChecked(m_hWnd, IDC_PROP_TAB_BOX) == BST_CHECKED) ::SetFocus(GetDlgItem(IDC_PROP_TAB_WIDTH));
}

void TxEditorPropertyPage::OnLanguageBox() {
    EnableControls();
    if (::IsDlgButtonChecked(m_hWnd, IDC_PROP_LANGUAGE_BOX) == BST_CHECKED) ::SetFocus(GetDlgItem(IDC_PROP_LANGUAGE));
}

bool TxEditorPropertyPage::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxEditorPropertyPage>;
    static const Entry kCommands[] = {
        Entry::Command(IDC_PROP_TAB_BOX, &TxEditorPropertyPage::OnTabBox),
        Entry::Command(IDC_PROP_LANGUAGE_BOX, &TxEditorPropertyPage::OnLanguageBox),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || TxPropertyPage::HandleCommand(id, call, ui);
}
