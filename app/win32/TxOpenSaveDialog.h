// The program's open and save dialog: the file dialog with a kanji-code choice and, for a save,
// a line-end choice under the standard controls.
#pragma once

#include "app/win32/TxFileDialog.h"

class TxOpenSaveDialog : public TxFileDialog {
public:
    TxOpenSaveDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags, const char* filter,
                     CWnd* parent = nullptr);

    // The entry of the list in use that shows code (the save list once lineEndIndex is 0 or more).
    void SetKanjiCode(int code);
    // The code of the chosen entry; 0 when no code was offered.
    int GetKanjiCode() const;

    int codeIndex = -1;     // entry of the kanji-code list; -1: no code offered
    int lineEndIndex = -1;  // entry of the line-end list; -1: the open variant, no line-end choice

    bool OnInitDialog() override;
    void OnInitDone() override;

protected:
    bool OnHookMessage(HWND hooked, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) override;

private:
    bool IsSave() const { return lineEndIndex >= 0; }
    // The window of the child template, which holds the two combos.
    HWND ChoicesWindow() const;
    // The added controls line up with the standard file-type combo.
    void AlignChoices(HWND choices) const;
};
