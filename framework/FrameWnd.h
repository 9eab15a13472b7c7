// A frame window: menu, accelerators and icon from one resource id, its client (a view or a
// splitter of views), the active view, docked and floating control bars, the status line with
// menu and tool-bar prompts, the title, dropped files, help, and the command routing
// view -> document -> frame -> application.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/AltKeyMenuGuard.h"
#include "framework/CreateContext.h"
#include "framework/Wnd.h"

class CControlBar;
class CDocument;
class CView;

// Frame style bit: the title shows the document's name before the application's.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Sides a control bar may dock on (also its current side).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;

class CFrameWnd : public CWnd {
public:
    CFrameWnd() { m_bAutoDelete = true; }
    ~CFrameWnd() override;

    // Creates the frame with the menu, accelerators, icon and title of resourceId; the context
    // says which view the client gets.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // Makes the client: one view from the context (a frame with a splitter overrides it).
    virtual bool OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context);
    CView* CreateView(CCreateContext* context, UINT id);

    CView* GetActiveView() const { return m_pViewActive; }
    // Makes view the active one (the one commands reach first); notify tells the views.
    virtual void SetActiveView(CView* view, bool notify = true);
    virtual CDocument* GetActiveDocument() const;
    // First update of the views, activation and showing, after a document was made or opened.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void ActivateFrame(int showCommand = -1);

    // Lays out the docked bars and gives the rest of the client area to the client window.
    virtual void RecalcLayout(bool notify = true);
    bool IsInRecalcLayout() const { return m_inRecalcLayout; }

    // The status line: a text, the prompt of a command id, or the idle prompt (string 57345).
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);
    void ShowIdlePrompt();
    // The prompt of a command: the string-table text of id up to its '\n'.
    virtual void GetMessageString(UINT id, std::string& message) const;
    // The short name after the '\n' (tool tips).
    static std::string GetToolTipString(UINT id);
    virtual void OnUpdateFrameTitle(bool addToTitle);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title ? title : ""; }

    // Control bars.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    // Shows or hides a bar; delay leaves the layout to the next idle time.
    void ShowControlBar(CControlBar* bar, bool show, bool delay);
    void EnableDocking(DWORD sides) { m_dockSides = sides; }
    DWORD GetDockingSides() const { return m_dockSides; }
    void DockControlBar(CControlBar* bar, DWORD side = CBRS_ALIGN_TOP);
    void FloatControlBar(CControlBar* bar, CPoint screenPoint);
    // The side a bar dropped at screenPoint docks on, 0 when it floats there.
    DWORD DockSideAt(CPoint screenPoint) const;
    void DelayRecalcLayout() { m_layoutPending = true; }

    // Print preview mode: the menu and every shown bar but the status bar are put away (a bar
    // added meanwhile, the preview's own, is left alone) and come back as they were when it
    // ends. The caller lays the frame out afterwards.
    void BeginPreviewMode();
    void EndPreviewMode();
    // Whether the bar shows outside preview mode: as the user left it.
    bool IsBarShownOutsidePreview(const CControlBar* bar) const;

    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
    bool PreTranslateMessage(MSG* message) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    // The active view takes back a focus the frame lost.
    HWND GetFocusHome(HWND lost) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    bool m_bAutoMenuEnable = true;
    UINT m_nIDHelp = 0;

    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* ui);
    void OnViewToolBar();
    void OnUpdateViewToolBar(CCmdUI* ui);
    void OnHelpCommand(UINT id);

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnClose() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(HWND oldWindow) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
    void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) override;
    void OnMenuSelect(UINT item, UINT flags, HMENU menu) override;
    void OnSysColorChange() override;
    LRESULT OnNotify(WPARAM id, NMHDR* header) override;
    void OnDropFiles(HDROP drop) override;
    bool OnEraseBkgnd(HDC dc) override;
    void OnIdleUpdateCmdUI(bool disableIfNoHandler) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pendingContext = nullptr;
    std::vector<CControlBar*> m_bars;
    std::string m_strTitle;
    bool m_addToTitle = false;
    bool m_inRecalcLayout = false;
    bool m_layoutPending = false;
    DWORD m_dockSides = 0;
    bool m_inPreview = false;
    HMENU m_previewMenu = nullptr;
    std::vector<CControlBar*> m_previewHiddenBars;
    UINT m_nIDLastMessage = 0;
    bool m_hasMessage = false;
    HICON m_icon = nullptr;
    AltKeyMenuGuard m_altGuard;
};
