// Image lists for list views and icon buttons.
#include "framework/ImageList.h"

// Manages the life of the image list handle: creating destroys the list held before, and detaching
// clears the field so that the destructor leaves that list to the caller.
bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

bool CImageList::DeleteImageList() {
    if (!m_hImageList) return false;
    bool done = ImageList_Destroy(m_hImageList) != FALSE;
    m_hImageList = nullptr;
    return done;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}
