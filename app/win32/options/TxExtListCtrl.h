// The extension-map page's report list: it shows the rows of an ExtensionTable and edits them
// in place (the extension by label editing, the language and tab width by a combo box).
#pragma once

#include <memory>

#include "app/options/ExtensionTable.h"
#include "app/win32/options/TxExtComboBox.h"
#include "framework/ListCtrl.h"

class TxExtListCtrl : public CListCtrl {
public:
    static constexpr UINT kComboId = 999;

    // Takes the control, its columns and the rows of the table.
    void Initialize(std::unique_ptr<ExtensionTable> rows);
    // Shows every row again.
    void Refill();
    // The end of a label edit; text null when it was cancelled.
    void EndLabelEdit(int row, const char* text);
    // Opens the combo on a cell (column 1 or 2).
    void OpenCombo(int row, int column);
    // Applies (or drops) the combo's choice and hides it.
    void CloseCombo(bool apply);
    void DeleteFocusedRow();
    void StartNewRow();
    void ClickHeader(int column);
    void Defaults();

    ExtensionTable* Table() const { return table_.get(); }
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }
    HWND ComboWindow() const { return combo_.m_hWnd; }

protected:
    // A list reached with no row focused focuses the selected row, or the first, so that its
    // focus shows as the other lists' does.
    void OnSetFocus(HWND oldWindow) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRow(int index);
    void FocusRow(int index);

    std::unique_ptr<ExtensionTable> table_;
    TxExtComboBox combo_;
    int editRow_ = -1;
    int editColumn_ = -1;
};
