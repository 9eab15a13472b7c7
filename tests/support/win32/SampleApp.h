// A small application of the framework for its tests: a document, a frame with a tool bar,
// a status bar and a dynamic 2 x 2 splitter of views. Each object writes the commands, updates
// and keys it handles to one shared log, so a test can see who handled what.
#pragma once

#include <string>
#include <vector>

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "framework/View.h"
#include "framework/WinApp.h"

// What the sample objects did, in order ("view copy", "document undo", ...).
std::vector<std::string>& SampleLog();

class SampleDoc : public CDocument {
public:
    bool OnOpenDocument(const char* path) override;
    bool KeptContentsOnFailedOpen() const override { return m_keptOnFailedOpen; }
    bool OnSaveDocument(const char* path) override;
    void DeleteContents() override;

    bool m_canRedo = false;
    bool m_keptOnFailedOpen = false;
    int m_saves = 0;

    void OnEditUndo();
    void OnUpdateEditRedo(CCmdUI* ui);
    void OnEditPaste();
    void OnEditSelectAll();

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
};

class SampleView : public CView {
public:
    SampleDoc* GetDocument() const { return static_cast<SampleDoc*>(CView::GetDocument()); }
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    int m_topRow = 0;
    int m_leftColumn = 0;
    int m_initialUpdates = 0;
    std::vector<LPARAM> m_hints;
    std::string m_chars;  // the bytes of WM_CHAR, in order
    std::vector<UINT> m_keys;

    // Shared by every view: the overwrite indicator and whether cut is allowed.
    static bool s_overwrite;
    static bool s_canCut;

    void OnEditCopy();
    void OnUpdateEditCut(CCmdUI* ui);
    void OnEditPaste();
    void OnPrintRange(UINT id);
    void OnUpdateOverwrite(CCmdUI* ui);

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
    void OnChar(UINT code, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
};

class SampleFrame : public CFrameWnd {
public:
    CSplitterWnd m_splitter;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    std::vector<std::pair<WPARAM, LPARAM>> m_gotoLines;

    bool OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSplitRows();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditFind();
    void OnToggleToolBar();
    void OnUpdateToggleToolBar(CCmdUI* ui);
    void OnUpdateLanguagePane(CCmdUI* ui);

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
};

class SampleApp : public CWinApp {
public:
    SampleApp() : CWinApp("VelinPadSample") {}
    bool InitInstance() override;
    SampleFrame* Frame() const { return static_cast<SampleFrame*>(m_pMainWnd); }
    SampleDoc* Document() const;

    void OnAppAbout();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditFind();

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
};
