// The dragging side of OLE drag and drop: the wait before a drag begins and the answers during it.
#pragma once

#include <windows.h>

#include <ole2.h>

class COleDropSource : public IDropSource {
public:
    // Milliseconds after which a held button starts the drag, and the pixels the pointer must
    // move first; shared by every drag of the program.
    static UINT nDragDelay;
    static UINT nDragMinDist;

    COleDropSource() = default;
    virtual ~COleDropSource() = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // Waits with the mouse captured until the pointer leaves the drag rectangle around the point
    // of the press or the delay passes (true: drag), or the button is released or Esc pressed.
    virtual bool OnBeginDrag(HWND window);

    // IUnknown: the object lives as long as its owner keeps it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IDropSource.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    // Esc ended the wait or the drag (as opposed to a release).
    bool Cancelled() const { return m_cancelled; }

protected:
    DWORD m_button = MK_LBUTTON;
    bool m_cancelled = false;
};
