// A real frame with a status bar and a two-row splitter of editor views on one document, for the
// search tests of the view and of the search dialogs. Header only: each test file gets its own.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

namespace search_rig {

class RigDoc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        ClearUndoList();
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    std::string Bytes() {
        TxFilePos end;
        GetEndPosition(&end);
        return GetRangeText(TxFilePos{0, 0}, end);
    }
};

class RigFrame : public CFrameWnd, public TxViewFrame {
public:
    CSplitterWnd splitter;
    CStatusBar statusBar;
    std::string lastStatus;

    void SetStatusMessage(const char* text) override {
        lastStatus = text ? text : "";
        SetMessageText(lastStatus.c_str());
    }
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        return splitter.Create(this, 2, 1, CSize(10, 10), context);
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT kIndicators[] = {0};
        if (!statusBar.Create(this, AFX_IDW_STATUS_BAR) || !statusBar.SetIndicators(kIndicators, 1)) return -1;
        return 0;
    }
};

class RigApp : public CWinApp {
public:
    RigApp() : CWinApp("VelinPadSearchRig") {}
    bool InitInstance() override {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<RigDoc>, NewObject<RigFrame>,
                                              NewObject<TxEditorView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    RigFrame* Frame() const { return static_cast<RigFrame*>(m_pMainWnd); }
};

// Counts beeps while it lives.
class BeepCounter {
public:
    BeepCounter() {
        count_ = 0;
        Ui().messageBeep = [](UINT) -> BOOL {
            ++count_;
            return TRUE;
        };
    }
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

private:
    UiSeamsScope seams_;
    static inline int count_ = 0;
};

class Rig {
public:
    Rig() {
        app_ = std::make_unique<RigApp>();
        app_->m_nCmdShow = SW_SHOW;
        ok_ = UseProgramResources(VELIN_BUILD_DIR) && app_->InitInstance();
        if (!ok_) return;
        CRect frame = Frame()->GetWindowRect();
        CRect client = Frame()->splitter.GetClientRect();
        Frame()->MoveWindow(CRect(0, 0, frame.Width() - client.Width() + 560, frame.Height() - client.Height() + 400));
        Pump();
    }
    ~Rig() {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        RunPendingMessages(*app_);
    }
    bool Ok() const { return ok_; }
    RigFrame* Frame() const { return app_->Frame(); }
    RigDoc* Doc() const { return dynamic_cast<RigDoc*>(Frame()->GetActiveDocument()); }
    TxEditorView* Pane(int row) const { return dynamic_cast<TxEditorView*>(Frame()->splitter.GetPane(row, 0)); }
    TxEditorView* View() const { return Pane(0); }
    void Pump() { RunPendingMessages(*app_); }
    void Load(const std::string& bytes) {
        Doc()->Load(bytes);
        Pump();
        ::SetFocus(View()->m_hWnd);
    }
    // The selection as (origin, caret).
    std::pair<TxFilePos, TxFilePos> Selection() const { return {View()->SelOriginPos(), View()->CaretPos()}; }
    std::string SelectedText() const {
        std::string text;
        View()->GetSelectedText(text);
        return text;
    }
    const std::string& Status() const { return Frame()->lastStatus; }

private:
    MemoryProfileStore store_;
    ProfileStoreScope storeScope_{store_};
    std::unique_ptr<RigApp> app_;
    bool ok_ = false;
};

// One rig for every test of a suite: making a frame costs far more than a test's own work.
class SharedRigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rig_ = new Rig; }
    static void TearDownTestSuite() {
        delete rig_;
        rig_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(rig_ && rig_->Ok()); }
    static Rig& rig() { return *rig_; }

private:
    static inline Rig* rig_ = nullptr;
};

}  // namespace search_rig
