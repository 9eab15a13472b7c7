// The colour page's list: per item a check for its switch, a colour swatch, a bold toggle over
// the swatch for the syntax items, the display name and, for items 32 to 68, the user name,
// which an in-place editor changes.
#pragma once

#include "app/options/ColorFile.h"
#include "app/win32/options/TxColorItemEdit.h"
#include "framework/CheckListBox.h"
#include "settings/ColorItem.h"

class TxColorListBox : public CCheckListBox {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kSwatchWidth = 40;
    static constexpr int kToggleSize = 13;

    // The page's working items and names; one row per item.
    void Initialize(ColorItems* items, ColorUserNames* names);
    // Opens the name editor on the selected row at x (client), when the row has a user name and x
    // lies past the display name.
    void OpenNameEditor(int index, int x);
    void CloseNameEditor(bool apply);
    // The bold toggle's span of a row, in client co-ordinates.
    RECT BoldToggleRect(int index) const;
    // Where the user name starts on a row.
    int NameEditorLeft(int index) const;
    void RedrawRow(int index);

    int EditIndex() const { return editIndex_; }
    HWND EditorWindow() const { return editor_.m_hWnd; }
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;

private:
    void DrawRow(const DRAWITEMSTRUCT& item);
    int CheckWidth() const { return GetItemHeight(0) + 2; }

    ColorItems* items_ = nullptr;
    ColorUserNames* names_ = nullptr;
    TxColorItemEdit editor_;
    int editIndex_ = -1;
};
