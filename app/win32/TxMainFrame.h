// The program's only top-level window: tool bar, status bar with the editor's panes, a dynamic
// 2 x 2 splitter of editor views, the remembered placement and bar state, the private messages
// of the program, the split commands and help through HTML Help.
#pragma once

#include <windows.h>

#include "app/ExternalCheckTurn.h"
#include "app/win32/TxEditorSplitter.h"
#include "framework/FrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "view/win32/ViewFrame.h"

// The call that opens HTML Help; a test installs its own.
using HtmlHelpCaller = HWND (*)(HWND owner, const char* file, UINT command, DWORD_PTR data);
// Installs a caller and returns the previous one (null restores hhctrl's HtmlHelpA).
HtmlHelpCaller SetHtmlHelpCaller(HtmlHelpCaller caller);

class TxMainFrame : public CFrameWnd, public TxViewFrame {
public:
    TxMainFrame() = default;
    ~TxMainFrame() override = default;

    static constexpr const char* kWindowClass = "VelinPadWindowClass";

    // Pane 1, updated at once.
    void SetPositionPaneText(const char* text);
    // One line in the message pane; an empty or null text shows the idle prompt.
    void SetStatusMessage(const char* text) override;
    // The active view to a 1-based line and, from 2 on, column (clamped to 65000).
    void GoToLine(int line, int column);

    // Whether the window was maximised when it last closed ("WinMax").
    static bool StoredMaximized();

    TxEditorSplitter& Splitter() { return splitter_; }
    CStatusBar& StatusBar() { return statusBar_; }
    CToolBar& ToolBar() { return toolBar_; }

    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    bool OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSplitNone();
    void OnUpdateSplitNone(CCmdUI* ui);
    void OnSplitRows();
    void OnSplitColumns();
    void OnToggleToolBar();
    void OnUpdateToggleToolBar(CCmdUI* ui);
    void OnUpdatePanes(CCmdUI* ui);

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnClose() override;
    void OnMove(int x, int y) override;
    void OnActivateApp(bool active, DWORD threadId) override;
    void OnIdleUpdateCmdUI(bool disableIfNoHandler) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    void RestorePlacement();
    void StorePlacement();
    void OnCheckExternal(bool pumpFirst);
    // What holds the program from asking about the file now.
    TxExternalCheckState ExternalCheckState() const;
    void OnDisplayChanged(WPARAM changes);
    // The splitter of the active view with the view's row and column; null when none.
    TxEditorSplitter* ActiveSplitter(int* row, int* column) const;

    TxEditorSplitter splitter_;
    CStatusBar statusBar_;
    CToolBar toolBar_;
    bool checkingExternal_ = false;
    // A check that found the program held waits for the next idle time free of it.
    bool externalCheckWaiting_ = false;
    bool externalCheckPumps_ = false;
};

// The main window, null before it exists.
TxMainFrame* GetMainFrame();
