// A real frame made through the framework's template, as the program makes its own: a tool bar,
// a status bar with the editor's panes and a two-row splitter of editor views on one document.
// The window tests drive it with the messages a user's keys, mouse and commands produce.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace editor_rig {

class Doc : public CDocument, public TxEditorDoc {
public:
    using TxEditorDoc::UpdateAllViews;
    // Replaces the text as opening a file does: nothing to undo afterwards.
    void Load(const std::string& bytes, int lineEnd = kLineEndCrLf);
    // The scanner that colours the text from the next load on; none: plain text.
    void SetScanner(TextScanner* scanner) { language.scanner = scanner; }
    std::string Bytes();
};

// The view with the state the tests read back.
class View : public TxEditorView {
public:
    using TxEditorView::ChooseCandidateFromMenu;
    using TxEditorView::OnRescan;
    int CaretWidth() const { return caretWidth; }
    int CaretOffsetY() const { return caretOffsetY; }
    int ClientHeight() const { return clientHeight; }
    int Spacing() const { return lineSpacing; }
    int TrackState() const { return trackState; }
    void SetTrackState(int state) { trackState = state; }
    int WheelRemainder() const { return wheelRemainder; }

    // What each jump reported, in order.
    std::vector<bool> jumps;
    void OnJumpResult(bool found) override { jumps.push_back(found); }
};

class Frame : public CFrameWnd, public TxViewFrame {
public:
    CSplitterWnd splitter;
    CStatusBar statusBar;
    CToolBar toolBar;
    std::string lastStatus;

    void SetStatusMessage(const char* text) override;
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override;

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
};

// Every option variable as it was, put back when the scope ends.
class OptionsScope {
public:
    OptionsScope();
    ~OptionsScope();
    OptionsScope(const OptionsScope&) = delete;
    OptionsScope& operator=(const OptionsScope&) = delete;

private:
    std::vector<int> saved_;
    unsigned short savedMarks_;
};

// Counts beeps while it lives.
class BeepCounter {
public:
    BeepCounter();
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

private:
    UiSeamsScope seams_;
    static inline int count_ = 0;
};

// The frame with its document and views, the options as they were and a registry of its own.
// The display options that move text on screen (ruler, line numbers, cursors, spacing) start off.
class Rig {
public:
    explicit Rig(int width = 560, int height = 400);
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    bool Ok() const { return ok_; }
    CWinApp& App() const { return *app_; }
    editor_rig::Frame* Frame() const;
    editor_rig::Doc* Doc() const;
    editor_rig::View* Pane(int row) const;
    editor_rig::View* View() const { return Pane(0); }

    void Pump();
    // Loads the text and gives the first pane the focus.
    void Load(const std::string& bytes, int lineEnd = kLineEndCrLf);
    void Command(UINT id);
    // The frame resized so that the splitter gets width x height.
    void SizeClient(int width, int height);
    // Back to the size the rig was made with.
    void ResetSize() { SizeClient(width_, height_); }
    // Makes the pane active and gives it the keyboard focus.
    void Focus(editor_rig::View* view);

    // A key with Ctrl and Shift held as given in the thread's key state, sent to the focus.
    void Key(UINT key, bool ctrl = false, bool shift = false);
    // Bytes typed as WM_CHAR, one message each, to the first pane.
    void Type(const std::string& bytes);
    void Caret(int line, int offset);
    std::string SelectedText() const;
    // The selection of the first pane as (origin, caret).
    std::pair<TxFilePos, TxFilePos> Selection() const { return {View()->SelOriginPos(), View()->CaretPos()}; }

    // The text of the message pane, and of the pane of that indicator after the idle update.
    std::string StatusText() const;
    std::string PaneText(UINT indicator);
    const std::string& LastStatus() const { return Frame()->lastStatus; }

private:
    OptionsScope options_;
    MemoryProfileStore store_;
    ProfileStoreScope storeScope_{store_};
    std::unique_ptr<CWinApp> app_;
    int width_;
    int height_;
    bool ok_ = false;
};

// A fresh rig for every test, for tests that change the frame itself.
class RigTest : public ::testing::Test, public Rig {
protected:
    void SetUp() override { ASSERT_TRUE(Ok()) << "the rig needs the program's resources"; }
};

// One rig for every test of a suite: making and closing a frame costs far more than most tests'
// own work. Each test starts with one pane of the rig's first size, stream selection, an editable
// CR LF document, no macro running and the options as the suite found them.
class SharedRigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rig_ = new Rig; }
    static void TearDownTestSuite() {
        delete rig_;
        rig_ = nullptr;
    }
    void SetUp() override;
    static Rig& rig() { return *rig_; }

    // The rig's own calls, so that the tests read as those of a fresh rig do.
    static CWinApp& App() { return rig_->App(); }
    static editor_rig::Frame* Frame() { return rig_->Frame(); }
    static editor_rig::Doc* Doc() { return rig_->Doc(); }
    static editor_rig::View* Pane(int row) { return rig_->Pane(row); }
    static editor_rig::View* View() { return rig_->View(); }
    static void Pump() { rig_->Pump(); }
    static void Load(const std::string& bytes, int lineEnd = kLineEndCrLf) { rig_->Load(bytes, lineEnd); }
    static void Command(UINT id) { rig_->Command(id); }
    static void SizeClient(int width, int height) { rig_->SizeClient(width, height); }
    static void Focus(editor_rig::View* view) { rig_->Focus(view); }
    static void Key(UINT key, bool ctrl = false, bool shift = false) { rig_->Key(key, ctrl, shift); }
    static void Type(const std::string& bytes) { rig_->Type(bytes); }
    static void Caret(int line, int offset) { rig_->Caret(line, offset); }
    static std::string SelectedText() { return rig_->SelectedText(); }
    static std::string StatusText() { return rig_->StatusText(); }
    static std::string PaneText(UINT indicator) { return rig_->PaneText(indicator); }
    static const std::string& LastStatus() { return rig_->LastStatus(); }

private:
    static inline Rig* rig_ = nullptr;
    OptionsScope testOptions_;
};

// The shared rig made once OLE is up, so that its views take drops; dragging edits the text.
class OleRigTest : public SharedRigTest {
protected:
    static void SetUpTestSuite() {
        OleInitialize(nullptr);
        SharedRigTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        SharedRigTest::TearDownTestSuite();
        OleUninitialize();
    }
    void SetUp() override;
};

}  // namespace editor_rig
