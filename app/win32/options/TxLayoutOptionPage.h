// The options sheet's layout page: wrapping, line spacing, kinsoku switches and characters, and
// the editor font.
#pragma once

#include <string>

#include "app/win32/options/TxFontSpec.h"
#include "app/win32/options/TxOptionPage.h"

// Holds the layout page's working copies of the options. The constructor fills them,
// DoDataExchange moves them between members and controls, and OnOK writes the changed ones back.
class TxLayoutOptionPage : public TxOptionPage {
public:
    static constexpr int kMinWrapColumn = 10;
    // In points, and applied both to the typed size and to the spin button's steps.
    static constexpr float kMinPoints = 4.0f, kMaxPoints = 36.0f;

    explicit TxLayoutOptionPage(TxSettings* record);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int wrapMode = 0;
    int wrapColumn = 0;
    int lineSpacing = 0;
    int kinsoku = 0;
    int wordWrap = 0;
    int hangingNewline = 0;
    int kinsokuMode = 0;
    std::string gyoto;
    std::string gyomatsu;
    TxFontSpec fontSpec;
    // Replaced by the screen's value in OnInitDialog.
    int resolution = 96;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(WPARAM id, NMHDR* header) override;
};
