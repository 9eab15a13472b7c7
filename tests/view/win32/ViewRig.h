// A real frame with a two-row splitter of editor views on one document, made through the
// framework's template, for the mouse, clipboard and drop tests.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/OptionVariables.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/StatusBar.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace view_rig {

// Joins the framework's document, which the template can create, with the editor's text model, so
// both kinds of view code work on one object. Calls name TxEditorDoc explicitly because there are
// two bases.
class Doc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes, int lineEnd = kLineEndCrLf) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        SetLineEndMode(lineEnd);
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    std::string Text() {
        TxFilePos end;
        GetEndPosition(&end);
        return GetRangeText(TxFilePos{0, 0}, end);
    }
};

// Lets tests read drag and wheel state that the editor view keeps to itself; Speed() gives the
// wheel remainder.
class View : public TxEditorView {
public:
    int TrackState() const { return trackState; }
    int Speed() const { return wheelRemainder; }
};

class Frame : public CFrameWnd, public TxViewFrame {
public:
    CSplitterWnd splitter;
    CStatusBar statusBar;

    void SetStatusMessage(const char* text) override { SetMessageText(text ? text : ""); }
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        // Two rows and one column, so Pane(0) and Pane(1) are views of the same document.
        return splitter.Create(this, 2, 1, CSize(10, 10), context);
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        // Returning -1 from here makes window creation fail, so a missing status bar stops the
        // frame too.
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT kIndicators[] = {0};
        if (!statusBar.Create(this, AFX_IDW_STATUS_BAR) || !statusBar.SetIndicators(kIndicators, 1)) return -1;
        return 0;
    }
};

class App : public CWinApp {
public:
    App() : CWinApp("VelinPadMouseRig") {}
    bool InitInstance() override {
        // The template ties the three classes together; OnFileNew then creates the document, frame
        // and views from it.
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<Doc>, NewObject<Frame>, NewObject<View>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
};

// The options these tests change, put back afterwards.
class OptionsScope {
public:
    OptionsScope() {
        for (int* option : Options()) saved_.push_back(*option);
    }
    ~OptionsScope() {
        // Values go back by index, which works because Options() returns the same list in the same
        // order each time.
        for (std::size_t i = 0; i < Options().size(); ++i) *Options()[i] = saved_[i];
    }

private:
    // An option that a test changes must be listed here, or its new value carries over into later
    // tests.
    static const std::vector<int*>& Options() {
        static const std::vector<int*> options = {
            &g_optShowRuler, &g_optLineNumberMode, &g_optLineCursor, &g_optColumnCursor, &g_optLineSpacing,
            &g_optNormalizeLineEnds, &g_optSelectPasted, &g_optDeselectAfterCopy, &g_optIgnoreEmptyCopy,
            &g_optCopyLineWithoutSelection, &g_optCutLineWithoutSelection, &g_optDragDropEdit,
            &g_optTripleClickFileLine, &g_optWheelLines, &g_optWheelSmooth, &g_optShowOuterArea,
            &g_optDropFilePath, &g_optDropPathFlags, &g_optBeepMode, &g_optMarkerSelectByChar};
        return options;
    }
    std::vector<int> saved_;
};

class Rig : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR)) << "the program's resources are needed";
        // Set before the window exists, so the views start without ruler, line numbers or cursor
        // lines.
        g_optShowRuler = 0;
        g_optLineNumberMode = 0;
        g_optLineCursor = 0;
        g_optColumnCursor = 0;
        g_optLineSpacing = 0;
        app_ = std::make_unique<App>();
        app_->m_nCmdShow = SW_SHOW;
        ASSERT_TRUE(app_->InitInstance());
        SizeClient(900, 400);
    }
    // The frame resized so that the splitter gets width x height.
    void SizeClient(int width, int height) {
        // Whatever surrounds the splitter is taken as constant: with a frame 920 wide around a
        // splitter of 880, asking for 900 gives 920 - 880 + 900 = 940.
        CRect frame = MainFrame()->GetWindowRect();
        CRect client = MainFrame()->splitter.GetClientRect();
        MainFrame()->MoveWindow(
            CRect(0, 0, frame.Width() - client.Width() + width, frame.Height() - client.Height() + height));
        Pump();
    }
    void TearDown() override {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        // Messages left by the destroyed window are handled while the application object still
        // exists.
        RunPendingMessages(*app_);
        app_.reset();
    }

    view_rig::Frame* MainFrame() const { return static_cast<view_rig::Frame*>(app_->m_pMainWnd); }
    view_rig::Doc* Document() const { return dynamic_cast<view_rig::Doc*>(MainFrame()->GetActiveDocument()); }
    view_rig::View* Pane(int row = 0) const {
        return dynamic_cast<view_rig::View*>(MainFrame()->splitter.GetPane(row, 0));
    }
    void Pump() { RunPendingMessages(*app_); }
    void Load(const std::string& bytes, int lineEnd = kLineEndCrLf) {
        Document()->Load(bytes, lineEnd);
        Pump();
    }
    // Sent, not posted, so the command's handler has run on return; messages it posts still need
    // Pump().
    void Command(UINT id) { MainFrame()->SendMessage(WM_COMMAND, id, 0); }
    std::string StatusText() const {
        // SB_GETTEXTA is given no buffer size, so the pane's text must fit here with its
        // terminator.
        char text[600] = {};
        ::SendMessageA(MainFrame()->statusBar.m_hWnd, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }

    // Member order matters: the options are saved before SetUp changes them and restored last,
    // after app_ is gone, and store_ must outlive the scope that refers to it.
    OptionsScope options_;
    MemoryProfileStore store_;
    ProfileStoreScope storeScope_{store_};
    std::unique_ptr<App> app_;
};

}  // namespace view_rig
