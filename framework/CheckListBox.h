// An owner-drawn list box with a check box before each item; a click on the box or the space
// bar toggles it and tells the parent with CLBN_CHKCHANGE. The template gives the list box
// LBS_OWNERDRAWFIXED and LBS_HASSTRINGS.
#pragma once

#include "framework/ListBox.h"

// The WM_COMMAND notification code of a changed check.
constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
public:
    // The check state lives in the item data: 0 clear, 1 checked.
    int GetCheck(int index) const { return GetItemData(index) ? 1 : 0; }
    void SetCheck(int index, int check);
    // Sets the horizontal extent from the widest item, after its check box.
    void FitHorizontalExtent();

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT code, UINT repeat, UINT flags) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item);
    void ToggleByUser(int index);
    int CheckBoxWidth() const;
    bool OnCheckBox(CPoint point) const;
};
