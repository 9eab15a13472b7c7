/*
 * Runs the editor's frame, splitter, view and document inside a test and drives them with window
 * messages. The Rig constructor sets the display options, loads the program's resources, starts
 * RigApp and sizes the window; the other Rig methods reach everything through the application's
 * main window. Methods that change the layout, focus or text also run the pending messages, so the
 * next call finds the windows settled. Options are global variables shared by all tests, so
 * OptionsScope saves and restores them, while the fixtures' SetUp methods bring the rig itself
 * back to a known state.
 */
#include "support/win32/EditorRig.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/DocTemplate.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "view/KeyMacro.h"

namespace editor_rig {

namespace {

// The 0 entry is the message pane, which StatusText reads as part 0. PaneText finds the others by
// their ids.
const UINT kPanes[] = {0, ID_INDICATOR_POSITION, ID_INDICATOR_CHAR_CODE, ID_INDICATOR_OVR, ID_INDICATOR_REC};

class RigApp : public CWinApp {
public:
    RigApp() : CWinApp("VelinPadEditorRig") {}
    bool InitInstance() override {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<Doc>, NewObject<Frame>, NewObject<View>));
        OnFileNew();
        // OnFileNew has to leave a main window behind; this result becomes the rig's ok_.
        return m_pMainWnd != nullptr;
    }
};

// OptionsScope saves and restores exactly these variables, matching them by position. An int
// option that tests change must be listed here, or its value carries over into the next test.
const std::vector<int*>& IntOptions() {
    static const std::vector<int*> options = {&g_optReadOnlyNoEdit, &g_optAutoReload, &g_optFullPathTitle, &g_optAbbrev, &g_optStripTrailingBlanks, &g_optLockWhileOpen, &g_optInsertMode, &g_optAutoIndent, &g_optDragDropEdit, &g_optWheelLines, &g_optWheelSmooth, &g_optSearchWrap, &g_optRuledLineTabs, &g_optKeywordTips, &g_optLineCursor, &g_optInsertCaret, &g_optOverwriteCaret, &g_optWordScanBefore, &g_optWordScanAfter, &g_optLineSpacing, &g_optCompletionMaxWords, &g_optWrapColumn, &g_optLineNumberMode, &g_optMarkCaretLine, &g_optKeepCaretInWindow, &g_optClearMarksOfSavedRange, &g_optClearMarksOnSave, &g_changedLineMode, &g_optKeepBackup, &g_optHalfPageKeys, &g_optNormalizeLineEnds, &g_optCompletionHelp, &g_optCompletionRows, &g_optNewFileLineEnd, &g_optNewFileKanjiCode, &g_optStatusCodeSjis, &g_optOpenWarnings, &g_optHomeToColumn1, &g_optIndentKeepBlanks, &g_optNumberDisplayRows, &g_optKinsoku, &g_optKinsokuMode, &g_optWordWrap, &g_optHangingNewline, &g_optWrapMode, &g_optShowRuler, &g_optShowOuterArea, &g_optSelectPasted, &g_optDblClickJapaneseWords, &g_optDropFilePath, &g_optDropPathFlags, &g_optJisKana7Bit, &g_optRuledLineSmallUndo, &g_optCompletionJapaneseWords, &g_optUtf7EncodeSpecials, &g_optColorValueBgr, &g_optCompleteAnywhere, &g_optTabInsertsSpaces, &g_optSpaceScrollsReadOnly, &g_optCaretStaysInLine, &g_optRedrawCaretTrail, &g_optCopyLineWithoutSelection, &g_optCutLineWithoutSelection, &g_optBeepMode, &g_optScrollKeepsCaretRow, &g_optDeselectAfterCopy, &g_optRightClickMovesCaret, &g_optCenterCaretOnRefresh, &g_optUtf7NoDetect, &g_optUtf8EncodeNul, &g_optMarkerSelectByChar, &g_optCommentSwitch1, &g_optCommentSwitch2, &g_optCommentSwitch3, &g_optLockSelectionMode, &g_optIgnoreEmptyCopy, &g_optIndentCopyBlanks, &g_optTripleClickFileLine, &g_optNoTempFileSave, &g_optThreeWayLayoutToggle, &g_optImeOffAfterReconvert, &g_optOverwriteKeepsColumns, &g_optOverwriteEnterNewline, &g_optJisRomanShift, &g_optEucJisIbmOnSave, &g_optEucJisIbmOnLoad, &g_optSolidLineCursor, &g_optHideMouseWhileTyping, &g_optXmlDeclHint, &g_optLineCursorInactive, &g_optColumnCursor, &g_maxWrapColumn, &g_insertState, &g_hideMultiFileSearch, &g_wheelEnabled, &g_markerAreaWidth};
    return options;
}

}  // namespace

void Doc::Load(const std::string& bytes, int lineEnd) {
    TxEditorDoc::DeleteContents();
    TxEditorDoc::OnNewDocument();
    TxFilePos end;
    InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
    SetLineEndMode(lineEnd);
    // Done after the insertion, so that undo in a test cannot take the loaded text away.
    ClearUndoList();
    TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
}

std::string Doc::Bytes() {
    TxFilePos end;
    GetEndPosition(&end);
    return GetRangeText(TxFilePos{0, 0}, end);
}

void Frame::SetStatusMessage(const char* text) {
    lastStatus = text ? text : "";
    SetMessageText(lastStatus.c_str());
}

bool Frame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    // At most two rows and one column, which is why Pane takes only a row.
    return splitter.Create(this, 2, 1, CSize(10, 10), context);
}

int Frame::OnCreate(CREATESTRUCTA* cs) {
    // Returning -1 from here makes the creation of the window fail, so a frame never comes up
    // without its bars.
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!toolBar.Create(this, AFX_IDW_TOOLBAR) || !toolBar.LoadToolBar(IDR_TOOLBAR)) return -1;
    if (!statusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(kPanes, sizeof kPanes / sizeof kPanes[0])) {
        return -1;
    }
    return 0;
}

// g_optShowMarks is not in the IntOptions list and is kept on its own.
OptionsScope::OptionsScope() : savedMarks_(g_optShowMarks) {
    for (int* option : IntOptions()) saved_.push_back(*option);
}

OptionsScope::~OptionsScope() {
    for (std::size_t i = 0; i < IntOptions().size(); ++i) *IntOptions()[i] = saved_[i];
    g_optShowMarks = savedMarks_;
}

// The replacement has no captures, so the count is static and each new counter starts it again
// from zero.
BeepCounter::BeepCounter() {
    count_ = 0;
    Ui().messageBeep = [](UINT) -> BOOL {
        ++count_;
        return TRUE;
    };
}

Rig::Rig(int width, int height) : width_(width), height_(height) {
    g_optShowRuler = 0;
    g_optLineNumberMode = 0;
    g_optLineCursor = 0;
    g_optColumnCursor = 0;
    g_optLineSpacing = 0;
    // Without resources app_ stays empty. The destructor allows for that, but methods such as
    // Frame and Pump dereference app_, so a test has to check Ok() first.
    if (!UseProgramResources(VELIN_BUILD_DIR)) return;
    app_ = std::make_unique<RigApp>();
    app_->m_nCmdShow = SW_SHOW;
    ok_ = app_->InitInstance();
    if (ok_) SizeClient(width, height);
}

Rig::~Rig() {
    if (!app_) return;
    if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    // Messages left over from the destruction are handled while the application object still
    // exists.
    RunPendingMessages(*app_);
}

// The cast is unchecked and relies on RigApp's template creating this frame class. Within Rig the
// plain name means this method, so the type needs its namespace.
Frame* Rig::Frame() const { return static_cast<editor_rig::Frame*>(app_->m_pMainWnd); }

Doc* Rig::Doc() const { return dynamic_cast<editor_rig::Doc*>(Frame()->GetActiveDocument()); }

// Null when the pane holds another kind of view.
View* Rig::Pane(int row) const { return dynamic_cast<editor_rig::View*>(Frame()->splitter.GetPane(row, 0)); }

void Rig::Pump() { RunPendingMessages(*app_); }

void Rig::Load(const std::string& bytes, int lineEnd) {
    Doc()->Load(bytes, lineEnd);
    Pump();
    Focus(View());
}

// Sent, so the command has been handled on return. One that opens a modal dialog returns only
// after the dialog closes, so a DialogScript must be set up before the call.
void Rig::Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

void Rig::SizeClient(int width, int height) {
    CRect frame = Frame()->GetWindowRect();
    CRect client = Frame()->splitter.GetClientRect();
    // Borders, bars and menu keep their size, so the frame grows by what the client area lacks: a
    // frame 816 wide with a client area of 784 has 32 around it and becomes 672 wide for a client
    // area of 640.
    Frame()->MoveWindow(CRect(0, 0, frame.Width() - client.Width() + width, frame.Height() - client.Height() + height));
    Pump();
}

// Both are needed: the frame works with its active view, while Key sends to the window that has
// the focus.
void Rig::Focus(editor_rig::View* view) {
    Frame()->SetActiveView(view);
    ::SetFocus(view->m_hWnd);
    Pump();
}

// A sent message does not update the thread's key state, so Ctrl and Shift are set by hand for
// handlers that call GetKeyState, then put back. No WM_CHAR follows the key; Type sends
// characters.
void Rig::Key(UINT key, bool ctrl, bool shift) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256];
    std::copy(saved, saved + 256, state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    ::SendMessageA(::GetFocus(), WM_KEYDOWN, key, 1);
    SetKeyboardState(saved);
}

void Rig::Type(const std::string& bytes) {
    // A two-byte character goes out as two messages, lead byte first. The unsigned type keeps a
    // byte such as 0x82 from being sign-extended in the WPARAM.
    for (unsigned char byte : bytes) ::SendMessageA(View()->m_hWnd, WM_CHAR, byte, 1);
}

void Rig::Caret(int line, int offset) { View()->SetSelection(TxFilePos{line, offset}, TxFilePos{line, offset}); }

std::string Rig::SelectedText() const {
    std::string text;
    View()->GetSelectedText(text);
    return text;
}

std::string Rig::StatusText() const {
    char text[600] = {};
    ::SendMessageA(Frame()->statusBar.m_hWnd, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Rig::PaneText(UINT indicator) {
    // Idle work comes first, so that indicators refreshed there are up to date when read.
    app_->OnIdle(0);
    const int index = Frame()->statusBar.CommandToIndex(indicator);
    char text[256] = {};
    ::SendMessageA(Frame()->statusBar.m_hWnd, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text));
    return text;
}

void SharedRigTest::SetUp() {
    // A failure here leaves only this function: OleRigTest::SetUp goes on, but it just sets option
    // variables and does not touch the rig.
    ASSERT_TRUE(rig_ && rig_->Ok()) << "the rig needs the program's resources";
    // A split left by an earlier test goes first, so that the size is set for a single pane.
    if (rig().Frame()->splitter.GetRowCount() > 1) rig().Frame()->splitter.DeleteRow(1);
    rig().ResetSize();
    // The macro, selection, edit lock and line end states are not option variables, so an
    // OptionsScope does not bring them back.
    TheKeyMacro().SetState(kMacroIdle);
    rig().View()->SetSelectionMode(SELECTION_STREAM, false);
    rig().Doc()->SetEditProhibited(false);
    rig().Doc()->SetLineEndMode(kLineEndCrLf);
    rig().View()->jumps.clear();
    rig().Pump();
}

void OleRigTest::SetUp() {
    SharedRigTest::SetUp();
    // These three are in the IntOptions list, so an OptionsScope that is alive here restores them.
    g_optDragDropEdit = 1;
    g_optBeepMode = 0;
    g_optNormalizeLineEnds = 1;
}

}  // namespace editor_rig
