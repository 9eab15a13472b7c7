// The offering side of OLE data: global blocks cached by format and handed out as copies, and
// the drag that offers them.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <vector>

class COleDropSource;

class COleDataSource : public IDataObject {
public:
    COleDataSource() = default;
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes ownership of block; a format cached again replaces the old block.
    void CacheGlobalData(UINT format, HGLOBAL block);
    // Runs the drag once source's pre-drag wait says so; the effect the target chose, or
    // DROPEFFECT_NONE when no drag began or nothing was dropped.
    DWORD DoDragDrop(HWND window, DWORD allowedEffects, COleDropSource* source);

    // IUnknown: the object lives as long as its owner keeps it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IDataObject.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        UINT format;
        HGLOBAL block;
    };
    const Entry* Find(const FORMATETC* format) const;
    std::vector<Entry> m_entries;
};
