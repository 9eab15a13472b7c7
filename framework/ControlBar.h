// The base of the frame's bars: where the bar docks (or that it floats), its wanted size for
// the frame's layout, its visibility, and the idle update of its items.
#pragma once

#include "framework/FrameWnd.h"
#include "framework/Wnd.h"

class CMiniDockFrameWnd;

class CControlBar : public CWnd {
public:
    CControlBar() = default;
    ~CControlBar() override;

    // The frame that lays the bar out and receives its commands.
    CFrameWnd* m_pDockSite = nullptr;

    // Sides the bar may dock on (CBRS_ALIGN_*); 0 keeps it where the frame put it.
    void EnableDocking(DWORD sides) { m_dockStyle = sides; }
    DWORD GetDockingSides() const { return m_dockStyle; }
    // The side the bar is docked on, 0 while it floats.
    DWORD GetDockSide() const { return m_dockSide; }
    bool IsFloating() const { return m_floatFrame != nullptr; }
    bool IsHorizontal() const { return m_dockSide != CBRS_ALIGN_LEFT && m_dockSide != CBRS_ALIGN_RIGHT; }
    // Whether the bar is meant to be shown (a floating bar's frame is shown with it).
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);

    // The size the bar wants in the given direction when the side offers length pixels.
    virtual CSize CalcFixedLayout(bool horizontal, int length) = 0;
    // Sets the state of each item from the frame's routing.
    virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) = 0;

    // Called by the frame.
    void DockOn(DWORD side);
    void FloatAt(CPoint screenPoint);
    CMiniDockFrameWnd* GetFloatingFrame() const { return m_floatFrame; }
    // The floating frame is being destroyed (with its owner, say).
    void ForgetFloatingFrame() { m_floatFrame = nullptr; }

protected:
    // Registers the common controls' bar classes (once is enough; again is harmless).
    static void RegisterBarClasses();
    void OnIdleUpdateCmdUI(bool disableIfNoHandler) override;
    // Lets the user drag the bar by its gripper to another side or off the frame.
    void BeginDrag(CPoint screenPoint);
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(HWND newCapture) override;
    bool IsDragging() const { return m_dragging; }

private:
    DWORD m_dockStyle = 0;
    DWORD m_dockSide = CBRS_ALIGN_TOP;
    bool m_visible = true;
    bool m_dragging = false;
    CMiniDockFrameWnd* m_floatFrame = nullptr;  // deletes itself with its window
};
