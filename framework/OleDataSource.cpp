// Cached global formats offered through IDataObject, and the drag.
#include "framework/OleDataSource.h"

#include <shlobj.h>

#include <cstring>

#include "framework/OleDropSource.h"

// Keeps one global block per format and serves readers with copies, so the cached blocks stay
// owned here until they are replaced or the object goes. Find decides for both QueryGetData and
// GetData, so the two agree on what is offered. Blocks are cached before DoDragDrop, which gives
// this object to the system as the data while the drop source answers for the buttons and keys.
COleDataSource::~COleDataSource() {
    for (Entry& e : m_entries) GlobalFree(e.block);
}

void COleDataSource::CacheGlobalData(UINT format, HGLOBAL block) {
    for (Entry& e : m_entries) {
        if (e.format == format) {
            // Replacing in place keeps formats unique, so the first match in Find is the only one.
            GlobalFree(e.block);
            e.block = block;
            return;
        }
    }
    m_entries.push_back(Entry{format, block});
}

DWORD COleDataSource::DoDragDrop(HWND window, DWORD allowedEffects, COleDropSource* source) {
    if (!source->OnBeginDrag(window)) return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    if (::DoDragDrop(this, source, allowedEffects, &effect) != DRAGDROP_S_DROP) return DROPEFFECT_NONE;
    return effect;
}

HRESULT COleDataSource::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *out = static_cast<IDataObject*>(this);
        // No AddRef goes with the pointer, since the counts are constants and the owner decides
        // the lifetime.
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

const COleDataSource::Entry* COleDataSource::Find(const FORMATETC* format) const {
    // tymed is a bit mask: a request for TYMED_HGLOBAL | TYMED_ISTREAM still matches.
    if (!format || !(format->tymed & TYMED_HGLOBAL) || format->dwAspect != DVASPECT_CONTENT) return nullptr;
    for (const Entry& e : m_entries) {
        if (e.format == format->cfFormat) return &e;
    }
    return nullptr;
}

HRESULT COleDataSource::QueryGetData(FORMATETC* format) { return Find(format) ? S_OK : DV_E_FORMATETC; }

HRESULT COleDataSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const Entry* e = Find(format);
    if (!e) return DV_E_FORMATETC;
    // Every reader gets a copy of its own, so the cached block survives any number of reads.
    const SIZE_T size = GlobalSize(e->block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (!copy) return E_OUTOFMEMORY;
    const void* from = GlobalLock(e->block);
    void* to = GlobalLock(copy);
    if (from && to) std::memcpy(to, from, size);
    if (to) GlobalUnlock(copy);
    if (from) GlobalUnlock(e->block);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // Null makes the reader the owner: its ReleaseStgMedium frees the copy.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    // Only formats to read are listed, as SetData is not implemented.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : m_entries) {
        formats.push_back(FORMATETC{static_cast<CLIPFORMAT>(e.format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    }
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
}
