// The pre-drag wait and the drag answers.
#include "framework/OleDropSource.h"

// Decides when a press becomes a drag and how the drag ends. OnBeginDrag comes first, with a
// message loop of its own, and records the button held; QueryContinueDrag then watches that button
// while OLE runs the drag. Each wait clears m_cancelled and Esc sets it in either phase.
UINT COleDropSource::nDragDelay = DD_DEFDRAGDELAY;
UINT COleDropSource::nDragMinDist = DD_DEFDRAGMINDIST;

HRESULT COleDropSource::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *out = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed) {
        m_cancelled = true;
        return DRAGDROP_S_CANCEL;
    }
    if (!(keyState & m_button)) return DRAGDROP_S_DROP;
    return S_OK;
}

bool COleDropSource::OnBeginDrag(HWND window) {
    m_cancelled = false;
    m_button = (GetKeyState(VK_RBUTTON) & 0x8000) && !(GetKeyState(VK_LBUTTON) & 0x8000) ? MK_RBUTTON : MK_LBUTTON;
    POINT start;
    GetCursorPos(&start);
    const int d = static_cast<int>(nDragMinDist);
    // PtInRect leaves out the right and bottom edges, hence the extra 1: with d = 2 and start.x =
    // 100 the area is 98 to 103, and x from 98 to 102 keeps waiting.
    RECT area{start.x - d, start.y - d, start.x + d + 1, start.y + d + 1};
    const DWORD until = GetTickCount() + nDragDelay;
    SetCapture(window);
    bool drag = false;
    for (;;) {
        if (GetCapture() != window) break;
        // The signed difference survives the wrap of the tick count: until = 5 and now =
        // 0xFFFFFFFF give -6, so the wait goes on.
        if (static_cast<LONG>(GetTickCount() - until) >= 0) {
            drag = true;
            break;
        }
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The peek removed the quit message, so it is posted again for the outer loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            m_cancelled = true;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            POINT at;
            GetCursorPos(&at);
            if (!PtInRect(&area, at)) {
                drag = true;
                break;
            }
            continue;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (GetCapture() == window) ReleaseCapture();
    return drag;
}
