// The editor's application object: start-up, command line, open policy and exit.
#include "app/win32/TxEditorApp.h"

#include <ole2.h>

#include <clocale>

#include "app/FirstLineMap.h"
#include "app/OpenPolicy.h"
#include "app/PathKey.h"
#include "app/win32/CVelinPadDoc.h"
#include "app/win32/TransformDialogProvider.h"
#include "app/win32/TxAboutDialog.h"
#include "app/win32/TxDocManager.h"
#include "app/win32/TxMainFrame.h"
#include "app/win32/options/TxColorOptionPage.h"
#include "app/win32/options/TxOptionSheet.h"
#include "app/win32/search/TxSearchDialogs.h"
#include "base/PathUtil.h"
#include "base/ShowMessage.h"
#include "document/DocumentFile.h"
#include "document/FileHistory.h"
#include "document/FindSettings.h"
#include "document/KinsokuMap.h"
#include "document/ReplaceSettings.h"
#include "framework/DocTemplate.h"
#include "framework/UiSeams.h"
#include "framework/WaitCursor.h"
#include "language/LangEnvironment.h"
#include "language/LangMap.h"
#include "language/LangModuleScan.h"
#include "resources/CommandIds.h"
#include "resources/ShellResources.h"
#include "settings/Settings.h"
#include "settings/win32/SettingsPlatform.h"
#include "view/win32/CVelinPadView.h"
#include "view/win32/PaintPrimitives.h"
#include "view/win32/TxMarkGlyphs.h"

namespace {

const char kCannotOpen[] = "ファイルを開くことができません.";

// StartUp installs this as the status presenter. Text that arrives while there is no main frame,
// such as early in the start, is dropped without an error.
void ShowInMessagePane(const char* text) {
    if (TxMainFrame* frame = GetMainFrame()) frame->SetStatusMessage(text);
}

// GetModuleFileNameA returns the buffer size when it has to cut the path, so a length of MAX_PATH
// counts as a failure. The caller then gets an empty string and never a shortened path.
std::string ModulePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

// Only the attributes are looked up, so a folder passes this test as well as a file.
bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// Null while there is no application object, and also when that object is of another class, so
// callers have to test the result.
TxEditorApp* GetEditorApp() { return dynamic_cast<TxEditorApp*>(AfxGetApp()); }

TxEditorApp::TxEditorApp() : TxWinApp("VelinPad") {}

TxEditorApp::~TxEditorApp() = default;

bool TxEditorApp::InitInstance() {
    // Takes the user's locale for the C runtime. The properties page relies on it when it formats
    // a file date with strftime's %c.
    std::setlocale(LC_ALL, "");
    if (!TxWinApp::InitInstance()) return false;
    // S_FALSE, returned when OLE is already initialised on this thread, passes FAILED as a success
    // and still needs its own OleUninitialize. That is why oleReady_ is set for it too.
    if (FAILED(OleInitialize(nullptr))) {
        ShowMessage(mb::kOk, "OLEライブラリの初期化に失敗しました.");
        return false;
    }
    oleReady_ = true;
    return StartUp();
}

// The order matters. Setting rows and handlers are registered before LoadSettings runs, and the
// document template, language modules and first-line map are in place before ProcessShellCommand
// opens the first document. A false result ends the start.
bool TxEditorApp::StartUp() {
    // What the settings load and save besides their own rows, and where documents report.
    RegisterLanguageSettings();
    RegisterFileHistorySettings();
    RegisterFindSettings();
    RegisterReplaceSettings();
    RegisterSearchDialogs();
    SetKinsokuHandler(&BuildKinsokuMap);
    SetDrawingFixHandler(&SelectTextOutRoutine);
    SetStatusPresenter(&ShowInMessagePane);
    InstallTransformDialogs();
    SetProgramModule(m_hInstance);
    UseWin32SystemColors();
    // The glyph strips are monochrome and take the text colour when drawn; only the bookmark
    // brushes hold colours of their own.
    TxColorOptionPage::colorsApplied = FreeBookmarkBrushes;
    settings_ = std::make_unique<TxSettings>();
    settings_->LoadSettings(Win32SettingsPlatform());

    m_pDocManager = new TxDocManager;
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<CVelinPadDoc>, NewObject<TxMainFrame>,
                                          NewObject<CVelinPadView>));

    DiscoverLanguageModules();
    // The name is appended without a separator, so programDir has to end in one. The map is
    // optional: without the file the start simply goes on.
    const std::string firstMap = settings_->programDir + "firstmap.txt";
    if (FileExists(firstMap.c_str())) LoadFirstLineMap(firstMap);

    EnableShellOpen();
    RegisterShellFileTypes(false);

    CCommandLineInfo info;
    ParseCommandLine(info);
    // The jump to the start line needs the document's text and its view, so it can only follow the
    // command that opens them.
    if (!ProcessShellCommand(info)) return false;
    GoToStartPosition();

    // A command can succeed and still leave no main window; the start ends here then, as the calls
    // below need one.
    if (!m_pMainWnd) return false;
    m_pMainWnd->DragAcceptFiles();
    // SW_SHOW shows the window in the size and state it already has, so a maximized one stays
    // maximized. A start that asked for a hidden window keeps it hidden.
    m_pMainWnd->ShowWindow(m_nCmdShow == SW_HIDE ? SW_HIDE : SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return true;
}

// The base class's exit code is kept in a variable because more teardown follows that call. This
// also works after a start that failed early: settings_ may still be null, and oleReady_ tells
// whether OLE has to be closed.
int TxEditorApp::ExitInstance() {
    settings_.reset();
    const int code = TxWinApp::ExitInstance();
    TxEditorView::FreeViewResources();
    SetStatusPresenter(nullptr);
    if (oleReady_) OleUninitialize();
    oleReady_ = false;
    return code;
}

// Only the file name reaches info, passed as the last parameter and not as a flag. The other
// options stay in commandLine_, where ProcessShellCommand and GoToStartPosition pick them up.
// Without a file name info is left as it was constructed.
void TxEditorApp::ParseCommandLine(CCommandLineInfo& info) {
    commandLine_ = ReadCommandLine(m_lpCmdLine.c_str());
    if (commandLine_.fileName.empty()) return;
    FixNameCase(commandLine_.fileName);
    info.ParseParam(commandLine_.fileName.c_str(), false, true);
}

bool TxEditorApp::ProcessShellCommand(CCommandLineInfo& info) {
    const bool opens = info.m_nShellCommand == CCommandLineInfo::FileOpen;
    // Only an ordinary start is changed here: the command line's show command wins, then the
    // stored maximized state. With SW_SHOWNORMAL, no show command and a stored WinMax of 1,
    // m_nCmdShow becomes SW_SHOWMAXIMIZED. A shortcut set to start minimized keeps its own value.
    if ((opens || info.m_nShellCommand == CCommandLineInfo::FileNew) &&
        (m_nCmdShow == SW_SHOWNORMAL || m_nCmdShow == SW_SHOWDEFAULT)) {
        if (commandLine_.showCommand) {
            m_nCmdShow = commandLine_.showCommand;
        } else if (TxMainFrame::StoredMaximized()) {
            m_nCmdShow = SW_SHOWMAXIMIZED;
        }
    }
    if (!opens) return CWinApp::ProcessShellCommand(info);

    // The encoding travels to the open through a global, and the recent file list is suspended
    // only around that one call. Both are put back before the result is looked at, so a failed
    // open leaves neither behind.
    if (commandLine_.openKanjiCode > 0) g_nextOpenEncoding = commandLine_.openKanjiCode;
    if (commandLine_.noMru) SuspendRecentFileList();
    CDocument* opened = OpenDocumentFile(info.m_strFileName.c_str());
    if (commandLine_.noMru) ResumeRecentFileList();
    g_nextOpenEncoding = 0;
    auto* document = dynamic_cast<CVelinPadDoc*>(opened);
    if (!document) {
        // The start ends here, and must not end without a word.
        std::string full = info.m_strFileName;
        FullPath(full);
        ReportCannotOpen(full.c_str());
        return false;
    }
    // 1 forces the prohibition on and 2 forces it off; with other values the document keeps the
    // state the open gave it.
    if (commandLine_.readOnlyMode == 1) document->ForceEditProhibited(true);
    if (commandLine_.readOnlyMode == 2) document->ForceEditProhibited(false);
    if (!commandLine_.langName.empty()) document->SetLanguageByName(commandLine_.langName);
    return true;
}

// The position is zeroed after use, so it counts for the first document only. Line and column are
// counted from 1 here; GoToLine does the conversion.
void TxEditorApp::GoToStartPosition() {
    if (commandLine_.startLine > 0) {
        if (TxMainFrame* frame = GetMainFrame()) frame->GoToLine(commandLine_.startLine, commandLine_.startColumn);
    }
    commandLine_.startLine = commandLine_.startColumn = 0;
}

// A dynamic_cast of null gives null, so a missing window, a window that is no frame and a document
// of another class all end in null.
CVelinPadDoc* TxEditorApp::ActiveDocument() const {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return frame ? dynamic_cast<CVelinPadDoc*>(frame->GetActiveDocument()) : nullptr;
}

// The policy compares the full path with the active document and either opens the file here or
// starts another instance. In the second case the result is the document already open in this
// window, not one for path.
CDocument* TxEditorApp::OpenDocumentFile(const char* path) {
    if (!path || !*path) return nullptr;
    std::string full = path;
    std::string expanded;
    // A '~' may mark a short name such as PROGRA~1. It is expanded so that one file under its two
    // names compares equal in SamePathKey; when that fails the path is used as given.
    if (full.find('~') != std::string::npos && ExpandShortPath(full.c_str(), expanded)) full = expanded;
    FullPath(full);

    CVelinPadDoc* document = ActiveDocument();
    TxOpenState state;
    if (document) {
        state.hasDocument = true;
        state.hasPath = !document->GetPathName().empty();
        // A document without a path is never the same file, whatever SamePathKey would make of an
        // empty name.
        state.samePath = state.hasPath && SamePathKey(full, document->GetPathName());
        state.modified = document->IsModified();
    }
    if (DecideOpen(settings_ ? settings_->howStart : 0, state) != OpenAction::kNewInstance) {
        return CWinApp::OpenDocumentFile(full.c_str());
    }
    // The code chosen for this file goes with it, and must not carry over to the next open here.
    const int kanjiCode = g_nextOpenEncoding;
    g_nextOpenEncoding = 0;
    if (StartNewInstance(full.c_str(), kanjiCode)) return document;
    ReportCannotOpen(full.c_str());
    return nullptr;
}

// Follows the same policy as OpenDocumentFile, but there is no path to compare, so samePath keeps
// its default.
void TxEditorApp::OnFileNew() {
    CVelinPadDoc* document = ActiveDocument();
    TxOpenState state;
    if (document) {
        state.hasDocument = true;
        state.hasPath = !document->GetPathName().empty();
        state.modified = document->IsModified();
    }
    if (DecideNew(settings_ ? settings_->howStart : 0, state) != OpenAction::kNewInstance) {
        CWinApp::OnFileNew();
        return;
    }
    // A failed start must not look like nothing was asked.
    if (!StartNewInstance(nullptr)) ReportCannotOpen(nullptr);
}

void TxEditorApp::ReportCannotOpen(const char* path) {
    if (path) {
        // The path goes in as an argument and not as part of the format, so a '%' in a file name
        // is shown as it is.
        ShowMessage(mb::kOk, "%s\n%s", kCannotOpen, path);
    } else {
        ShowMessage(mb::kOk, "%s", kCannotOpen);
    }
}

bool TxEditorApp::StartNewInstance(const char* path, int kanjiCode) {
    // A new document has no path to test.
    if (path && !FileExists(path)) return false;
    CWaitCursor wait;
    const std::string program = ModulePath();
    std::string folder;
    std::string parameter;
    if (path) {
        // The new instance gets the file's own folder as its working directory, or the program's
        // folder when it starts with a new document.
        PathDirectory(folder, path);
        parameter = NewInstanceArguments(path, kanjiCode);
    } else {
        PathDirectory(folder, program.c_str());
    }
    // The new instance reads the list at its start.
    SaveStdProfileSettings();
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    HINSTANCE result = Ui().shellExecute(owner, "open", program.c_str(), path ? parameter.c_str() : nullptr,
                                         folder.c_str(), SW_SHOW);
    // ShellExecute returns a number dressed as an HINSTANCE: above 32 means success, while a value
    // such as 2, file not found, is an error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void TxEditorApp::CheckDocumentExternal() {
    // A call that comes in while a check is still running returns at once and is not queued.
    if (checkingExternal_) return;
    CVelinPadDoc* document = ActiveDocument();
    if (!document) return;
    checkingExternal_ = true;
    document->CheckExternalChange(0);
    checkingExternal_ = false;
}

// Messages take the same path as in a main loop: PreTranslateMessage may consume one first, and
// only the rest is translated and dispatched. Idle work follows only when at least one message
// counted as idle-relevant.
void TxEditorApp::PumpPendingMessages() {
    MSG message;
    bool idle = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The main loop ends the program with the quit's own code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (IsIdleMessage(&message)) idle = true;
    }
    if (!idle) return;
    // OnIdle is called with a rising count until it has no more to do. A newly waiting message
    // also ends the loop; PM_NOREMOVE leaves it in the queue for the next pump.
    for (LONG count = 0; OnIdle(count); ++count) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) break;
    }
}

// The main frame calls this for WM_TX_DOCSETTINGSCHANGED and passes the message's wParam as flags.
// Without an open document nothing happens.
void TxEditorApp::ReapplyLanguageSettings(int flags) {
    if (CVelinPadDoc* document = ActiveDocument()) document->ApplyLanguage(nullptr, true, flags);
}

void TxEditorApp::OnAppAbout() {
    TxAboutDialog dialog(m_pMainWnd);
    dialog.DoModal();
}

void TxEditorApp::OnOptions() { ShowOptionsSheet(-1, nullptr, m_pMainWnd); }

bool TxEditorApp::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxEditorApp>;
    static const Entry kCommands[] = {
        Entry::Command(ID_APP_ABOUT, &TxEditorApp::OnAppAbout),
        Entry::Command(ID_APP_OPTIONS, &TxEditorApp::OnOptions),
    };
    // The application's own table is asked first; the base class sees only what the table did not
    // handle.
    return DispatchCommand(*this, kCommands, id, call, ui) || TxWinApp::HandleCommand(id, call, ui);
}
