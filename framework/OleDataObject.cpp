// Reading formats from an OLE data object.
#include "framework/OleDataObject.h"

#include <cstring>

namespace {
// Both queries put the same request, the whole content as an HGLOBAL, to the attached IDataObject,
// and answer false or null when none is attached. Reading ends in a block the caller owns, whoever
// owned the one the source handed over.
FORMATETC GlobalFormat(UINT format) {
    FORMATETC f{};
    f.cfFormat = static_cast<CLIPFORMAT>(format);
    f.dwAspect = DVASPECT_CONTENT;
    f.lindex = -1;
    f.tymed = TYMED_HGLOBAL;
    return f;
}
}  // namespace

bool COleDataObject::IsDataAvailable(UINT format) const {
    if (!m_data) return false;
    FORMATETC f = GlobalFormat(format);
    return m_data->QueryGetData(&f) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(UINT format) const {
    if (!m_data) return nullptr;
    FORMATETC f = GlobalFormat(format);
    STGMEDIUM medium{};
    if (m_data->GetData(&f, &medium) != S_OK) return nullptr;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A null pUnkForRelease leaves the freeing to the receiver, so the handle itself can pass to
    // the caller.
    if (!medium.pUnkForRelease) return medium.hGlobal;
    // The source keeps the block: take a copy of it.
    HGLOBAL copy = nullptr;
    const SIZE_T size = GlobalSize(medium.hGlobal);
    if (const void* source = GlobalLock(medium.hGlobal)) {
        copy = GlobalAlloc(GMEM_MOVEABLE, size);
        if (void* target = copy ? GlobalLock(copy) : nullptr) {
            std::memcpy(target, source, size);
            GlobalUnlock(copy);
        }
        GlobalUnlock(medium.hGlobal);
    }
    // This comes after the copy because it may free the source's block.
    ReleaseStgMedium(&medium);
    return copy;
}
