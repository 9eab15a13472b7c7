// IDropTarget turned into virtual operations of the window's target.
#include "framework/OleDropTarget.h"

// Turns OLE's drag calls for one registered window into overridable hooks in client coordinates.
// DragEnter takes a reference to the data object, and DragLeave or Drop gives it back. Entering
// and moving both go through Answer, which handles edge scrolling, asks the hook and limits its
// effect to what the source allows.
int COleDropTarget::nScrollInset = 11;
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

COleDropTarget::~COleDropTarget() { Revoke(); }

bool COleDropTarget::Register(HWND window) {
    // One object serves one window: a second Register fails until Revoke. RegisterDragDrop also
    // needs OleInitialize to have run on this thread.
    if (m_window || !window) return false;
    if (RegisterDragDrop(window, this) != S_OK) return false;
    m_window = window;
    return true;
}

void COleDropTarget::Revoke() {
    if (!m_window) return;
    RevokeDragDrop(m_window);
    m_window = nullptr;
}

HRESULT COleDropTarget::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *out = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

POINT COleDropTarget::ToClient(POINTL screen) const {
    POINT p{screen.x, screen.y};
    ScreenToClient(m_window, &p);
    return p;
}

// Keeps only effects the source allows; a move not allowed becomes a copy.
DWORD COleDropTarget::Narrow(DWORD effect, DWORD allowed) {
    // If a move is asked for and the source allows copy and link, the result is a copy; if it
    // allows only link, the mask removes the copy too and nothing is left.
    if ((effect & DROPEFFECT_MOVE) && !(allowed & DROPEFFECT_MOVE)) effect = (effect & ~DROPEFFECT_MOVE) | DROPEFFECT_COPY;
    return effect & allowed;
}

DWORD COleDropTarget::Answer(DWORD keyState, POINT client, DWORD allowed, bool entering) {
    // Scrolling goes first, so the hook judges the point against the content already scrolled.
    DWORD scroll = OnDragScroll(keyState, client);
    DWORD effect = entering ? OnDragEnter(&m_data, keyState, client) : OnDragOver(&m_data, keyState, client);
    // The scroll flag is added after narrowing, which would strip it when the source did not list
    // it.
    return Narrow(effect, allowed) | scroll;
}

HRESULT COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) {
    m_current = data;
    if (data) data->AddRef();
    m_data.Attach(data);
    m_scrollSince = 0;
    *effect = Answer(keyState, ToClient(screen), *effect, true);
    return S_OK;
}

HRESULT COleDropTarget::DragOver(DWORD keyState, POINTL screen, DWORD* effect) {
    if (!m_current) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = Answer(keyState, ToClient(screen), *effect, false);
    return S_OK;
}

HRESULT COleDropTarget::DragLeave() {
    OnDragLeave();
    m_data.Attach(nullptr);
    if (m_current) m_current->Release();
    m_current = nullptr;
    return S_OK;
}

HRESULT COleDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) {
    m_data.Attach(data);
    const POINT client = ToClient(screen);
    // The drop takes what the last answer showed the user.
    DWORD chosen = Narrow(OnDragOver(&m_data, keyState, client), *effect);
    // The effect passed here has no scroll flag from OnDragScroll, since Drop calls Narrow
    // directly and not Answer.
    if (!OnDrop(&m_data, chosen, client)) chosen = DROPEFFECT_NONE;
    // A drag of the window system's own (XDND under Wine) drops with no message of this thread,
    // so one is posted to let the idle work bring the bars up to date.
    ::PostMessageA(m_window, WM_NULL, 0, 0);
    *effect = chosen;
    m_data.Attach(nullptr);
    if (m_current) m_current->Release();
    m_current = nullptr;
    return S_OK;
}

DWORD COleDropTarget::OnDragScroll(DWORD, POINT client) {
    RECT area;
    GetClientRect(m_window, &area);
    int bar = -1;
    WPARAM code = 0;
    // The vertical edges are tested first, so a corner scrolls vertically. With an inset of 11 and
    // a height of 100, y from 0 to 10 scrolls up and 89 to 99 down.
    if (client.y < area.top + nScrollInset) bar = SB_VERT, code = SB_LINEUP;
    else if (client.y >= area.bottom - nScrollInset) bar = SB_VERT, code = SB_LINEDOWN;
    else if (client.x < area.left + nScrollInset) bar = SB_HORZ, code = SB_LINELEFT;
    else if (client.x >= area.right - nScrollInset) bar = SB_HORZ, code = SB_LINERIGHT;
    if (bar < 0 || !PtInRect(&area, client)) {
        m_scrollSince = 0;
        return DROPEFFECT_NONE;
    }
    const DWORD now = GetTickCount();
    // Zero means that no wait is running; leaving the edge zone or entering the window anew resets
    // it.
    if (m_scrollSince == 0) m_scrollSince = now;
    // At 50 and 50, a pointer resting since tick 1000 scrolls no earlier than 1050, then at most
    // once per 50 ms. The steps depend on OLE calling again, as no timer runs here.
    if (now - m_scrollSince >= nScrollDelay && now - m_lastScroll >= nScrollInterval) {
        m_lastScroll = now;
        SendMessageA(m_window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, 0);
    }
    return DROPEFFECT_SCROLL;
}
