// An image list handle, destroyed with the object unless detached.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }

    // flags as ImageList_Create takes them (ILC_MASK | ILC_COLOR32, ...).
    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    int Add(HBITMAP image, COLORREF mask) { return ImageList_AddMasked(m_hImageList, image, mask); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    bool DeleteImageList();
    HIMAGELIST Detach();
};
