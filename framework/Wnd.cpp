// The window base: window procedure, message dispatch, subclassing and helpers.
#include "framework/Wnd.h"

#include <commctrl.h>

#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

#include "framework/FocusKeeper.h"
#include "framework/FrameWnd.h"
#include "framework/ModalForward.h"
#include "framework/TxMessages.h"

namespace {

// Binds C++ objects to window handles and routes window messages to them. A window of a class
// registered here finds its object through GWLP_USERDATA, set at WM_NCCREATE; an existing window
// is taken over as a comctl32 subclass with the object as reference data. Both ways meet in
// Dispatch, which records the current message and calls the virtual WindowProc and its handlers,
// whose defaults replay that message through Default. WM_NCDESTROY cuts the binding, and the
// outermost Dispatch then calls PostNcDestroy, which may delete the object.
constexpr UINT_PTR kSubclassId = 0x56454C;

// Every window this framework created or subclassed, by handle.
std::unordered_map<HWND, CWnd*>& WindowMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

}  // namespace

CWnd::~CWnd() {
    // m_hWnd is already null when PostNcDestroy deletes the object, so this block serves an object
    // that goes before its window. With the binding cut, the WM_NCDESTROY sent below cannot delete
    // it a second time.
    if (m_hWnd) {
        // The object is going away: unhook it first so that no message reaches a dying object.
        HWND window = m_hWnd;
        if (m_subclassed) {
            UnsubclassWindow();
        } else {
            Detach();
        }
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    auto found = WindowMap().find(window);
    return found == WindowMap().end() ? nullptr : found->second;
}

// The name is the key: a name seen before is returned without registering again, whatever the
// other arguments say. The set owns the strings and its nodes do not move, so the returned pointer
// stays valid.
const char* CWnd::RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon,
                                      const char* className) {
    static std::set<std::string> names;
    std::string name;
    if (className) {
        name = className;
    } else {
        char made[80];
        std::snprintf(made, sizeof made, "VelinFw:%x:%p:%p:%p", style, static_cast<void*>(cursor),
                      static_cast<void*>(background), static_cast<void*>(icon));
        name = made;
    }
    auto inserted = names.insert(name);
    if (inserted.second) {
        WNDCLASSA windowClass = {};
        windowClass.style = style;
        windowClass.lpfnWndProc = StaticWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = icon;
        windowClass.hCursor = cursor;
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = inserted.first->c_str();
        if (!RegisterClassA(&windowClass)) {
            // The name is taken out again so that a later call retries instead of returning a
            // class that does not exist.
            names.erase(inserted.first);
            return nullptr;
        }
    }
    return inserted.first->c_str();
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT idOrMenu, HMENU menu) {
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    // Windows reads hMenu as the control id of a child and as the menu bar otherwise, so menu is
    // ignored with WS_CHILD and idOrMenu without it.
    cs.hMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(idOrMenu)) : menu;
    return CreateFromStruct(cs);
}

bool CWnd::CreateFromStruct(CREATESTRUCTA& cs) {
    cs.hInstance = GetModuleHandleA(nullptr);
    // This comes before the default class is filled in, so an override can still name its own
    // class.
    if (!PreCreateWindow(cs)) return false;
    if (!cs.lpszClass) cs.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    HWND window = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, this);
    // The handle must be tested first: when creation fails, WM_NCDESTROY may already have deleted
    // an auto-delete object, and m_hWnd could not be read. A new window counts as success only if
    // it was bound to this object during creation.
    return window != nullptr && m_hWnd == window;
}

void CWnd::PostNcDestroy() {
    if (m_bAutoDelete) delete this;
}

// With m_bAutoDelete set, the object may be gone when this returns, so the caller must not use it
// afterwards.
bool CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd) != FALSE;
}

// Keeps handle and object paired one to one by refusing an object that has a window and a window
// that has an object. State changes only after SetWindowSubclass succeeds, so a failure leaves the
// object as it was.
bool CWnd::SubclassWindow(HWND window) {
    if (!window || m_hWnd || FromHandle(window)) return false;
    if (!SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
    m_subclassed = true;
    m_hWnd = window;
    WindowMap()[window] = this;
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent && SubclassWindow(GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window || !m_subclassed) return nullptr;
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    m_subclassed = false;
    WindowMap().erase(window);
    m_hWnd = nullptr;
    return window;
}

void CWnd::Attach(HWND window) {
    m_hWnd = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    WindowMap()[window] = this;
}

void CWnd::Detach() {
    if (!m_hWnd) return;
    // The user data of a subclassed window was not set by SubclassWindow and may belong to the
    // window's own code, so it is left alone.
    if (!m_subclassed) SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    WindowMap().erase(m_hWnd);
    m_hWnd = nullptr;
}

// Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE. No object is attached
// yet, so they get default processing, as do messages that arrive after Detach.
LRESULT CALLBACK CWnd::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self) self->Attach(window);
    } else {
        self = reinterpret_cast<CWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) {
    return reinterpret_cast<CWnd*>(data)->Dispatch(message, wParam, lParam);
}

// SendMessage and many API calls deliver messages before they return, so handlers nest. Each level
// keeps the outer message in a local and counts itself in m_dispatchDepth, so the object is not
// deleted under an outer handler.
LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    ++m_dispatchDepth;
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        // Nothing may leave a window procedure; the message gets its default processing.
        result = DefWindowProc(message, wParam, lParam);
    }
    // The binding is cut after the handler has run, because Default still needs m_hWnd and
    // m_subclassed for WM_NCDESTROY itself.
    if (message == WM_NCDESTROY && m_hWnd) {
        if (m_subclassed) {
            UnsubclassWindow();
        } else {
            Detach();
        }
        m_destroyed = true;
    }
    // An outer WM_SIZE handler that caused a WM_PAINT and then calls Default must replay WM_SIZE,
    // not WM_PAINT.
    m_current = saved;
    // A window destroyed while one of its own messages is still being handled finishes that
    // handler first: PostNcDestroy may delete the object.
    if (--m_dispatchDepth == 0 && m_destroyed) {
        // Cleared before the call, since no member may be touched after it; an object that
        // survives can then be bound to a new window.
        m_destroyed = false;
        PostNcDestroy();
    }
    return result;
}

// Replays the original parameters, so a handler's changes to its own arguments have no effect
// here; to pass other values, call DefWindowProc.
LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

// DefSubclassProc passes the message on to the window's original procedure, so a subclassed button
// still acts as a button; DefWindowProcA would bypass that.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_subclassed) return DefSubclassProc(m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// A message with a case here reaches default processing when its handler calls Default, as the
// one-line base handlers below do; an override that leaves that out suppresses it.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    // The casts keep the sign: a window left of the primary screen can send 0xFFF6, which is -10
    // as a short but 65526 as a plain word.
    case WM_MOVE: OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); return 0;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam) != 0);
        return 0;
    case WM_ACTIVATEAPP: OnActivateApp(wParam != 0, static_cast<DWORD>(lParam)); return 0;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_IME_NOTIFY: return OnImeNotify(wParam, lParam);
    case WM_IME_REQUEST: return OnImeRequest(wParam, lParam);
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_MBUTTONUP: OnMButtonUp(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), CPoint::FromLParam(lParam));
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_SETCURSOR:
        // A child's default processing offers WM_SETCURSOR to its parent first, so the handle test
        // limits the check to the cursor being over this window itself.
        if (reinterpret_cast<HWND>(wParam) == m_hWnd &&
            BringForwardOnDisabledClick(m_hWnd, LOWORD(lParam), HIWORD(lParam))) {
            return TRUE;
        }
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_CONTEXTMENU: OnContextMenu(reinterpret_cast<HWND>(wParam), CPoint::FromLParam(lParam)); return 0;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_PAINT: OnPaint(); return 0;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
        return 0;
    case WM_MENUSELECT: OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)); return 0;
    case WM_NOTIFY: return OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND: return OnCommand(wParam, lParam) ? 0 : Default();
    case WM_FW_IDLEUPDATECMDUI: OnIdleUpdateCmdUI(wParam != 0); return 0;
    default: return Default();
    }
}

// The value goes back to CreateWindowExA: an override that returns -1 has the window destroyed and
// makes CreateFromStruct fail.
int CWnd::OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnActivate(UINT, HWND, bool) { Default(); }
void CWnd::OnActivateApp(bool, DWORD) { Default(); }
int CWnd::OnMouseActivate(HWND, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
LRESULT CWnd::OnImeNotify(WPARAM, LPARAM) { return Default(); }
LRESULT CWnd::OnImeRequest(WPARAM, LPARAM) { return Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
bool CWnd::OnMouseWheel(UINT, short, CPoint) { return Default() != 0; }
void CWnd::OnCaptureChanged(HWND) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
bool CWnd::OnSetCursor(HWND, UINT, UINT) { return Default() != 0; }
void CWnd::OnContextMenu(HWND, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnVScroll(UINT, UINT, HWND) { Default(); }
bool CWnd::OnEraseBkgnd(HDC) { return Default() != 0; }
// Default processing validates the update region. An override that calls neither this nor
// BeginPaint would be sent WM_PAINT over and over.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, bool) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
LRESULT CWnd::OnNotify(WPARAM, NMHDR*) { return Default(); }

// wParam 0x00010065 with lParam 0 is accelerator code 1 for id 0x65 and runs the command; an edit
// control's EN_CHANGE (0x0300) comes with a handle and is refused.
bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // Menus send 0, accelerators 1, buttons BN_CLICKED (0); other control notifications are
    // not commands.
    if (lParam != 0 && code != 0) return false;
    if (lParam == 0 && code > 1) return false;
    return OnCmdMsg(id, CmdCall::Run, nullptr);
}

HWND CWnd::GetFocusHome(HWND lost) { return NextFocusableTabStop(m_hWnd, lost); }

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep) {
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, deep);
}

void CWnd::SendMessageToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        if (deep && ::GetWindow(child, GW_CHILD)) SendMessageToDescendants(child, message, wParam, lParam, deep);
    }
}

// Looks at direct children first, then goes down. A direct child with the id but no object ends
// the search with null, and branches below windows without an object are not entered.
CWnd* CWnd::GetDescendantWindow(UINT id) const {
    HWND found = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (found) return FromHandle(found);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* object = FromHandle(child);
        if (!object) continue;
        if (CWnd* deeper = object->GetDescendantWindow(id)) return deeper;
    }
    return nullptr;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add) {
    // Removal comes first, so a bit named in both arguments ends up set.
    DWORD style = (GetStyle() & ~remove) | add;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

CRect CWnd::GetClientRect() const {
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::GetWindowRect() const {
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

std::string CWnd::WindowText(HWND window) {
    int length = ::GetWindowTextLengthA(window);
    // The extra byte holds the terminator. The reported length may exceed the real text, so the
    // string is cut to the count actually copied, and a failed call gives an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    int copied = ::GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void CWnd::MoveWindow(const RECT& rect, bool repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::DragAcceptFiles(bool accept) {
    ::DragAcceptFiles(m_hWnd, accept);
}

CFrameWnd* CWnd::GetParentFrame() const {
    // For a popup GetParent returns the owner, so the climb passes from a dialog to the frame that
    // owns it. Windows without an object are stepped over.
    for (HWND parent = ::GetParent(m_hWnd); parent; parent = ::GetParent(parent)) {
        if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandle(parent))) return frame;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    if (!frame) frame = GetParentFrame();
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer) break;
        frame = outer;
    }
    return frame;
}

// The caller sets fMask and the values. A bar supplied by GetScrollBarCtrl is a control and so
// needs SB_CTL in place of the bar constant.
int CWnd::SetScrollInfo(int bar, SCROLLINFO* info, bool redraw) {
    info->cbSize = sizeof *info;
    if (HWND control = GetScrollBarCtrl(bar)) return ::SetScrollInfo(control, SB_CTL, info, redraw);
    return ::SetScrollInfo(m_hWnd, bar, info, redraw);
}

bool CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    info->cbSize = sizeof *info;
    info->fMask = mask;
    if (HWND control = GetScrollBarCtrl(bar)) return ::GetScrollInfo(control, SB_CTL, info) != FALSE;
    return ::GetScrollInfo(m_hWnd, bar, info) != FALSE;
}

int CWnd::GetScrollPos(int bar) const {
    SCROLLINFO info = {};
    return GetScrollInfo(bar, &info, SIF_POS) ? info.nPos : 0;
}

int CWnd::SetScrollPos(int bar, int pos, bool redraw) {
    SCROLLINFO info = {};
    // SIF_POS limits the change to the position; range and page stay as they are.
    info.fMask = SIF_POS;
    info.nPos = pos;
    return SetScrollInfo(bar, &info, redraw);
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, bool redraw) {
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(bar, &info, redraw);
}

void CWnd::ShowScrollBar(int bar, bool show) {
    // A shared bar is a window of its own, so it is shown or hidden as one; ShowScrollBar on
    // m_hWnd would reach only this window's built-in bars.
    if (HWND control = GetScrollBarCtrl(bar)) {
        ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    } else {
        ::ShowScrollBar(m_hWnd, bar, show);
    }
}
