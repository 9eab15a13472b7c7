// The receiving side of OLE drag and drop for one window: registration, the four drag calls as
// virtual operations in client coordinates, and scrolling while the pointer rests near an edge.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "framework/OleDataObject.h"

class COleDropTarget : public IDropTarget {
public:
    // Pixels from the client edge that scroll, the wait before scrolling and between steps.
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    bool Register(HWND window);
    void Revoke();
    HWND Window() const { return m_window; }

    virtual DWORD OnDragEnter(COleDataObject* data, DWORD keyState, POINT client) { return OnDragOver(data, keyState, client); }
    virtual DWORD OnDragOver(COleDataObject* data, DWORD keyState, POINT client) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual bool OnDrop(COleDataObject* data, DWORD effect, POINT client) { return false; }
    // Scrolls the window by sending it scroll-bar lines when the point lies within the inset;
    // DROPEFFECT_SCROLL when it did (or waits to).
    virtual DWORD OnDragScroll(DWORD keyState, POINT client);

    // IUnknown: the object lives as long as its owner keeps it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IDropTarget.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL screen, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) override;

private:
    POINT ToClient(POINTL screen) const;
    static DWORD Narrow(DWORD effect, DWORD allowed);
    DWORD Answer(DWORD keyState, POINT client, DWORD allowed, bool entering);

    HWND m_window = nullptr;
    COleDataObject m_data;
    IDataObject* m_current = nullptr;
    DWORD m_scrollSince = 0;
    DWORD m_lastScroll = 0;
};
