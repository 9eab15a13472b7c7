// The tool bar: buttons from the program's tool-bar resource (its bitmap of the same id),
// flat, with tool tips and fly-by prompts in the frame's status line, a gripper to drag it to
// another side or off the frame, and enabling and checks from the command routing.
#pragma once

#include <vector>

#include "framework/ControlBar.h"
#include "framework/ImageList.h"

class CToolBar : public CControlBar {
public:
    bool Create(CFrameWnd* frame, UINT id = 0xE800);
    // Buttons from the tool-bar resource id (button width, height, count, ids; separators
    // as id 0) with the bitmap of the same id.
    bool LoadToolBar(UINT resourceId);

    int GetButtonCount() const;
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    bool IsButtonEnabled(UINT id) const;
    bool IsButtonChecked(UINT id) const;
    CRect GetItemRect(int index) const;

    CSize CalcFixedLayout(bool horizontal, int length) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override;
    void OnSysColorChange() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;

private:
    bool OnGripper(CPoint point) const;
    void SetWrapped(bool wrapped);
    // The images of the resource's strip on transparent backgrounds, and their greyed look (in
    // the system's colours) for disabled buttons.
    bool MakeImageLists();

    UINT m_resourceId = 0;
    CSize m_imageSize;
    CImageList m_images;
    CImageList m_disabledImages;
    bool m_wrapped = false;
};
