// The program's open and save dialog.
#include "app/win32/TxOpenSaveDialog.h"

#include "app/KanjiCodeLists.h"
#include "base/TextUtil.h"
#include "framework/EntryWidths.h"
#include "resources/ShellResources.h"

namespace {

constexpr int kFileTypeCombo = 1136;

// Fills from a text-by-index function, so both code lists and the line-end list share this code. A
// negative selected leaves the combo with no selection, because the reset has already cleared the
// old one.
void FillCombo(HWND combo, int count, const char* (*text)(int), int selected) {
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(i)));
    FitDroppedWidth(combo);
    if (selected >= 0) ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}  // namespace

TxOpenSaveDialog::TxOpenSaveDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags,
                                   const char* filter, CWnd* parent)
    : TxFileDialog(open, defaultExtension, fileName, flags, filter, parent) {
    SetChildTemplate(IDD_OPEN_SAVE_CHOICES);
}

// The index is looked up in the save or the open list according to lineEndIndex at this moment, so
// a save must set lineEndIndex first; otherwise the index would later be read against the other
// list.
void TxOpenSaveDialog::SetKanjiCode(int code) { codeIndex = IsSave() ? SaveCodeIndex(code) : OpenCodeIndex(code); }

// Reads the stored index and not the combo, so it still answers after the dialog's window is gone;
// OnHookMessage keeps that index current.
int TxOpenSaveDialog::GetKanjiCode() const {
    if (codeIndex < 0) return 0;
    return IsSave() ? SaveCodeAt(codeIndex) : OpenCodeAt(codeIndex);
}

// Finds the child template's window as the direct child of the dialog that contains the kanji-code
// combo.
HWND TxOpenSaveDialog::ChoicesWindow() const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, IDC_KANJI_CODE)) return child;
    }
    return nullptr;
}

bool TxOpenSaveDialog::OnInitDialog() {
    TxFileDialog::OnInitDialog();
    HWND choices = ChoicesWindow();
    if (!choices) return false;
    HWND codes = ::GetDlgItem(choices, IDC_KANJI_CODE);
    const int codeCount = IsSave() ? kSaveCodeCount : kOpenCodeCount;
    // Only a real index is clamped, so -1 keeps its meaning of no code offered. With 6 entries, an
    // index of 9 becomes 5.
    if (codeIndex >= 0) codeIndex = Clamp(codeIndex, 0, codeCount - 1);
    FillCombo(codes, codeCount, IsSave() ? &SaveCodeText : &OpenCodeText, codeIndex);
    if (codeIndex < 0) ::EnableWindow(codes, FALSE);

    HWND lineEnds = ::GetDlgItem(choices, IDC_LINE_END);
    // The lower bound of 0 keeps IsSave() true after the clamp.
    if (IsSave()) lineEndIndex = Clamp(lineEndIndex, 0, kLineEndChoiceCount - 1);
    FillCombo(lineEnds, kLineEndChoiceCount, &LineEndChoiceText, lineEndIndex);
    if (!IsSave()) {
        ::ShowWindow(::GetDlgItem(choices, IDC_LINE_END_LABEL), SW_HIDE);
        ::ShowWindow(lineEnds, SW_HIDE);
        ::EnableWindow(lineEnds, FALSE);
    }
    // The system's dialog has put the focus on the file name; true would move it to the first
    // combo here, where a typed name and Enter go nowhere.
    return false;
}

void TxOpenSaveDialog::OnInitDone() {
    TxFileDialog::OnInitDone();
    // The standard controls have their places only once the dialog is laid out.
    if (HWND choices = ChoicesWindow()) AlignChoices(choices);
}

void TxOpenSaveDialog::AlignChoices(HWND choices) const {
    HWND fileTypes = ::GetDlgItem(m_hWnd, kFileTypeCombo);
    HWND codes = ::GetDlgItem(choices, IDC_KANJI_CODE);
    // The choices stay where the template put them when the structure is the shorter form or
    // either combo is absent.
    if (m_ofn.lStructSize < sizeof(OPENFILENAMEA) || !fileTypes || !codes) return;
    RECT typeRect, codeRect;
    ::GetWindowRect(fileTypes, &typeRect);
    ::GetWindowRect(codes, &codeRect);
    // With the file-type combo at screen x 120 and the code combo at 95, shift is 25 and each
    // added control moves 25 pixels right, keeping their spacing. A repeated call finds 0 and
    // stops.
    const int shift = typeRect.left - codeRect.left;
    if (shift == 0) return;
    for (HWND control = ::GetWindow(choices, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        RECT rect;
        ::GetWindowRect(control, &rect);
        // Window rectangles are in screen coordinates, but SetWindowPos places a child in its
        // parent's client coordinates.
        POINT topLeft = {rect.left + shift, rect.top};
        ::ScreenToClient(choices, &topLeft);
        ::SetWindowPos(control, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool TxOpenSaveDialog::OnHookMessage(HWND hooked, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        const int id = LOWORD(wParam);
        const int selected = static_cast<int>(::SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL gives -1 when nothing is selected. Storing that in lineEndIndex would turn
        // a save into the open variant, so negative results are dropped.
        if (id == IDC_KANJI_CODE && selected >= 0) codeIndex = selected;
        if (id == IDC_LINE_END && selected >= 0) lineEndIndex = selected;
    }
    return TxFileDialog::OnHookMessage(hooked, message, wParam, lParam, result);
}
