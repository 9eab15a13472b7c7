// The layout page: read when made, checked when left, written on OK in a fixed order.
#include "app/win32/options/TxLayoutOptionPage.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "app/options/KinsokuText.h"
#include "base/TextUtil.h"
#include "framework/DataExchange.h"
#include "framework/TxMessages.h"
#include "resources/OptionsDialogIds.h"
#include "settings/OptionVariables.h"
#include "settings/Settings.h"

namespace {

// DOCSETTINGSCHANGED flags of the layout page.
constexpr unsigned kRelayout = 0, kKinsokuChars = 1, kFont = 2;

// Checks only while saving, so an overlong stored text can still be shown in its control.
void DDV_MaxCharacters(CDataExchange* dx, const std::string& value, std::size_t maxChars) {
    if (dx->m_bSaveAndValidate && CountCharacters(value) > maxChars) {
        dx->Fail("%d 文字以内で入力してください.", static_cast<int>(maxChars));
    }
}

}  // namespace

// The members are working copies of the live options and the record; until OnOK writes them back,
// edits stay within the page.
TxLayoutOptionPage::TxLayoutOptionPage(TxSettings* record) : TxOptionPage(IDD_OPTIONS_LAYOUT, record) {
    wrapMode = g_optWrapMode;
    wrapColumn = g_optWrapColumn;
    lineSpacing = g_optLineSpacing;
    kinsoku = g_optKinsoku;
    wordWrap = g_optWordWrap;
    hangingNewline = g_optHangingNewline;
    kinsokuMode = g_optKinsokuMode;
    gyoto = record->gyoto;
    gyomatsu = record->gyomatsu;
    fontSpec.Assign(record->editorFont);
}

bool TxLayoutOptionPage::OnInitDialog() {
    // DoDataExchange needs the resolution to turn the typed points into a font height.
    resolution = ScreenResolution();
    char range[64];
    std::snprintf(range, sizeof range, "(%d～%d)", kMinWrapColumn, g_maxWrapColumn);
    ::SetDlgItemTextA(m_hWnd, IDC_OPT_WRAP_RANGE, range);
    ::SendMessageA(GetDlgItem(IDC_OPT_WRAP_SPIN), UDM_SETRANGE32, kMinWrapColumn, g_maxWrapColumn);
    ::SendMessageA(GetDlgItem(IDC_OPT_FONT_SPIN), UDM_SETRANGE32, static_cast<WPARAM>(kMinPoints),
                   static_cast<LPARAM>(kMaxPoints));
    HWND spacing = GetDlgItem(IDC_OPT_LINE_SPACING);
    // The entries are added in order from 0, so an entry's index is its number of dots and
    // DDX_CBIndex can exchange lineSpacing directly.
    for (int dots = 0; dots <= 5; ++dots) {
        char text[16];
        std::snprintf(text, sizeof text, "%d ドット", dots);
        ::SendMessageA(spacing, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // Called last, so that the ranges and the combo's entries are in place by the time the members
    // are loaded into the controls.
    return TxOptionPage::OnInitDialog();
}

void TxLayoutOptionPage::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_OPT_WRAP_NONE, wrapMode);
    DDX_Text(dx, IDC_OPT_WRAP_COLUMN, wrapColumn);
    DDV_MinMaxInt(dx, wrapColumn, kMinWrapColumn, g_maxWrapColumn);
    DDX_CBIndex(dx, IDC_OPT_LINE_SPACING, lineSpacing);
    DDX_Check(dx, IDC_OPT_KINSOKU, kinsoku);
    DDX_Check(dx, IDC_OPT_WORD_WRAP, wordWrap);
    DDX_Check(dx, IDC_OPT_HANGING_NEWLINE, hangingNewline);
    DDX_Radio(dx, IDC_OPT_KINSOKU_HANG, kinsokuMode);
    DDX_Text(dx, IDC_OPT_GYOTO, gyoto);
    DDV_MaxCharacters(dx, gyoto, kKinsokuMaxChars);
    DDX_Text(dx, IDC_OPT_GYOMATSU, gyomatsu);
    DDV_MaxCharacters(dx, gyomatsu, kKinsokuMaxChars);
    // The face name is only shown here; it changes through the font dialog and is never read back
    // from the control.
    if (!dx->m_bSaveAndValidate) ::SetDlgItemTextA(m_hWnd, IDC_OPT_FONT_FACE, fontSpec.faceName.c_str());
    DDX_Text(dx, IDC_OPT_FONT_SIZE, fontSpec.points);
    DDV_MinMaxFloat(dx, fontSpec.points, kMinPoints, kMaxPoints);
    // Carries the typed size into fontSpec.value, which is what the font dialog opens on and what
    // OnOK fits.
    if (dx->m_bSaveAndValidate) fontSpec.ApplyPoints(resolution);
}

bool TxLayoutOptionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPT_FONT_BUTTON && HIWORD(wParam) == BN_CLICKED) {
        // Saving first lets the font dialog open on the typed size and keeps the other edits from
        // being lost in the reload. If the input does not validate, the dialog is not opened.
        if (UpdateData(true) && fontSpec.ChooseFont(this)) UpdateData(false);
        return true;
    }
    return TxOptionPage::OnCommand(wParam, lParam);
}

LRESULT TxLayoutOptionPage::OnNotify(WPARAM id, NMHDR* header) {
    if (header->idFrom == IDC_OPT_FONT_SPIN && header->code == UDN_DELTAPOS) {
        // Whole points up and down from the typed size, kept within the limits.
        const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
        char text[32] = {};
        ::GetDlgItemTextA(m_hWnd, IDC_OPT_FONT_SIZE, text, sizeof text);
        // A typed 10.5 with a step of 1 becomes 11.5. Empty text reads as 0, so a step of 1 gives
        // 1, which is raised to 4; 36 with a step of 1 stays 36.
        float points = static_cast<float>(std::atof(text)) + static_cast<float>(change->iDelta);
        if (points < kMinPoints) points = kMinPoints;
        if (points > kMaxPoints) points = kMaxPoints;
        std::snprintf(text, sizeof text, "%g", static_cast<double>(points));
        ::SetDlgItemTextA(m_hWnd, IDC_OPT_FONT_SIZE, text);
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 1);
        // A nonzero result keeps the up-down control from moving its own position; the size lives
        // in the text alone.
        return 1;
    }
    return TxOptionPage::OnNotify(id, header);
}

// Works group by group: a group that differs from the stored values is written and queues its
// flags, the others are left alone. The queue ORs the flags of one message, so a font change and a
// kinsoku change together give 2 | 1 = 3.
void TxLayoutOptionPage::OnOK() {
    if (!FontSpecEquals(settings->editorFont, fontSpec)) {
        CFont font;
        // The font made here is only a trial that yields the fitted height and is deleted with its
        // scope. When none can be made, the record stays as it was and nothing is queued.
        if (FitEditorFont(fontSpec.value, font, settings->editorFont, true)) QueueChange(WM_TX_DOCSETTINGSCHANGED, kFont);
    }
    if (lineSpacing != g_optLineSpacing) {
        g_optLineSpacing = lineSpacing;
        // kRelayout is 0, so it adds no flag but still creates the queue entry, which the sheet
        // looks for with Has.
        QueueChange(WM_TX_DOCSETTINGSCHANGED, kRelayout);
    }
    // Trimmed before the comparison, so that blanks added at the ends do not count as a change.
    TrimString(gyoto);
    TrimString(gyomatsu);
    if (kinsokuMode != g_optKinsokuMode || gyoto != settings->gyoto || gyomatsu != settings->gyomatsu) {
        g_optKinsokuMode = kinsokuMode;
        settings->gyoto = gyoto;
        settings->gyomatsu = gyomatsu;
        QueueChange(WM_TX_DOCSETTINGSCHANGED, kKinsokuChars);
        // Called after the mode and both character lists are stored, so that the new values are in
        // place by then.
        NotifyKinsokuChanged();
    }
    if (wrapMode != g_optWrapMode || wrapColumn != g_optWrapColumn || kinsoku != g_optKinsoku ||
        wordWrap != g_optWordWrap || hangingNewline != g_optHangingNewline) {
        g_optWrapMode = wrapMode;
        g_optWrapColumn = wrapColumn;
        g_optKinsoku = kinsoku;
        g_optWordWrap = wordWrap;
        g_optHangingNewline = hangingNewline;
        QueueChange(WM_TX_DOCSETTINGSCHANGED, kRelayout);
    }
}
