// The window base: a C++ object per window, one virtual message handler and the handlers it
// calls, command routing from WM_COMMAND, subclassing and handle-to-object lookup.
#pragma once

#include <windows.h>

#include <string>

#include "framework/CmdTarget.h"
#include "framework/Geometry.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Destroys a window that is still there.
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object of a window this framework created or subclassed; null for any other window.
    static CWnd* FromHandle(HWND window);

    // Registers (once) an ANSI window class that runs this framework's window procedure, so that
    // WM_CHAR carries code page 932 bytes. Returns the class name: className when given, else a
    // name made from the other arguments.
    static const char* RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon,
                                           const char* className = nullptr);

    // Creates the window described by cs (after PreCreateWindow); this object receives its
    // messages from WM_NCCREATE on.
    bool CreateFromStruct(CREATESTRUCTA& cs);
    // Creates the window; this object receives its messages from WM_NCCREATE on.
    virtual bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                          CWnd* parent, UINT idOrMenu, HMENU menu = nullptr);
    bool Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, className, title, style, rect, parent, id);
    }
    virtual bool DestroyWindow();

    // Takes over the messages of an existing window (a control, or a window made elsewhere).
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // May change the class, styles and size before the window is made.
    virtual bool PreCreateWindow(CREATESTRUCTA& cs) { return true; }
    // Sees each message of the loop addressed to this window or a child before it is dispatched.
    virtual bool PreTranslateMessage(MSG* message) { return false; }
    // Called after the last message; deletes the object when m_bAutoDelete is set (frames and
    // views set it).
    virtual void PostNcDestroy();
    bool m_bAutoDelete = false;

    // The one handler every message reaches; derived classes add cases for their own messages
    // (the program's WM_TX_* ids among them) and pass the rest to their base class.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Sends a message to every descendant (children only unless deep).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true);
    static void SendMessageToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep);

    // Where the keyboard focus goes when the window inside this top-level window that held it
    // (lost; null when not known) can no longer hold it: by default the next tab stop that can.
    virtual HWND GetFocusHome(HWND lost);

    // A message its parent passes on to it (owner drawing); true when taken, with the result.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }

    // Scroll bars: a window in a splitter pane uses the splitter's shared bars.
    virtual HWND GetScrollBarCtrl(int bar) const { return nullptr; }
    int SetScrollInfo(int bar, SCROLLINFO* info, bool redraw = true);
    bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, bool redraw = true);
    void SetScrollRange(int bar, int minPos, int maxPos, bool redraw = true);
    void ShowScrollBar(int bar, bool show = true);

    // Thin helpers over the window handle.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam) != FALSE;
    }
    UINT GetDlgCtrlID() const { return static_cast<UINT>(::GetDlgCtrlID(m_hWnd)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDescendantWindow(UINT id) const;
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    void ModifyStyle(DWORD remove, DWORD add);
    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != FALSE; }
    void MoveWindow(const RECT& rect, bool repaint = true);
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    std::string WindowText() const { return WindowText(m_hWnd); }
    static std::string WindowText(HWND window);
    bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }
    void DragAcceptFiles(bool accept = true);
    // The frame this window belongs to (not this window itself).
    class CFrameWnd* GetParentFrame() const;
    // The top-level frame above this window; the window itself when it is one.
    class CFrameWnd* GetTopLevelFrame() const;

protected:
    // Message handlers; each one's default is the default processing of its message.
    virtual int OnCreate(CREATESTRUCTA* cs);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnSetFocus(HWND oldWindow);
    virtual void OnKillFocus(HWND newWindow);
    virtual void OnActivate(UINT state, HWND other, bool minimized);
    virtual void OnActivateApp(bool active, DWORD threadId);
    virtual int OnMouseActivate(HWND topParent, UINT hitTest, UINT message);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT code, UINT repeat, UINT flags);
    virtual LRESULT OnImeNotify(WPARAM command, LPARAM data);
    virtual LRESULT OnImeRequest(WPARAM command, LPARAM data);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    virtual void OnCaptureChanged(HWND newCapture);
    virtual void OnTimer(UINT_PTR id);
    virtual bool OnSetCursor(HWND window, UINT hitTest, UINT message);
    virtual void OnContextMenu(HWND window, CPoint screenPoint);
    virtual void OnHScroll(UINT code, UINT pos, HWND scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, HWND scrollBar);
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnPaint();
    virtual void OnSysColorChange();
    virtual void OnDropFiles(HDROP drop);
    virtual void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu);
    virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    virtual LRESULT OnNotify(WPARAM id, NMHDR* header);
    // WM_COMMAND: commands from menus, accelerators and buttons go to OnCmdMsg; true when taken.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_FW_IDLEUPDATECMDUI: bars update their items here.
    virtual void OnIdleUpdateCmdUI(bool disableIfNoHandler) {}

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current = {};
    int m_dispatchDepth = 0;
    bool m_destroyed = false;
    bool m_subclassed = false;
};
