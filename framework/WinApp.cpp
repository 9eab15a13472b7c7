// The application object.
#include "framework/WinApp.h"

#include <shlwapi.h>

#include "base/ShowMessage.h"
#include "base/win32/RegistryProfileStore.h"
#include "framework/CmdUI.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/FocusKeeper.h"
#include "framework/FrameWnd.h"
#include "framework/TxMessages.h"
#include "framework/WaitCursor.h"
#include "resources/CommandIds.h"

namespace {

// Holds the current application object and drives it: AfxWinMain fills in the start-up state,
// calls InitInstance and hands over to Run, which alternates idle work with PumpMessage until the
// loop ends in ExitInstance. PumpMessage offers a message to the windows' own translation before
// dispatching it, and commands reach their handlers through the table in HandleCommand. Profile
// calls go to whichever store is active; SetRegistryKey installs one and the destructor puts the
// previous one back. Document and recent-file calls pass to two owned helpers, either of which may
// be null.
CWinApp* g_app = nullptr;

}  // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const char* appName) : m_appName(appName ? appName : "") {
    // Registered at construction, so AfxWinMain finds a global application object before any other
    // start-up code runs. A later object takes the place of an earlier one.
    g_app = this;
    m_hInstance = GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp() {
    delete m_pDocManager;
    delete m_pRecentFileList;
    // Done before the members are destroyed, so the active store does not refer to a dead object.
    // If someone else has installed another store since, that one is left in place.
    if (m_registryStore && &ActiveProfileStore() == m_registryStore.get()) SetActiveProfileStore(m_previousStore);
    if (g_app == this) g_app = nullptr;
}

int CWinApp::ExitInstance() {
    // Also runs when InitInstance fails, and then there may be no list to write.
    SaveStdProfileSettings();
    return m_exitCode;
}

int CWinApp::Run() {
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        MSG waiting;
        // Peeks without removing, so the message is still there for PumpMessage. With the OnIdle
        // below, the call with count 0 does the work and returns false, which makes one pass per
        // idle period.
        while (idle && !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        // The idle work enables and disables the bars' buttons, the focused one among them.
        KeepFocusUsable();
        // GetMessage waits; idle work starts over after a message that counts.
        do {
            // The inner loop drains the queue before idle work gets another turn. After a caret
            // blink alone, idle stays false, and the outer loop comes straight back here to wait.
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE));
    }
}

bool CWinApp::PumpMessage() {
    // GetMessageA returns 0 for WM_QUIT and -1 for an error; either one ends the loop.
    if (GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_exitCode = static_cast<int>(m_msgCur.wParam);
        return false;
    }
    // True means the message has been used up, for instance as an accelerator, and dispatching it
    // as well would handle it twice.
    if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
    }
    KeepFocusUsable();
    return true;
}

bool CWinApp::PreTranslateMessage(MSG* message) {
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // GetParent returns the owner for a popup window, so the walk can pass from an owned popup to
    // its owner. Windows without a CWnd object are skipped but do not stop it.
    for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* object = CWnd::FromHandle(window)) {
            if (object->PreTranslateMessage(message)) return true;
        }
        // The main window has just had its turn, so returning here keeps it from being asked again
        // below. A message with no window skips the loop and goes straight to the main window.
        if (window == stop) return false;
    }
    // A message for a window outside the main window (a floating bar) still gets the main
    // window's accelerators.
    return m_pMainWnd && m_pMainWnd->PreTranslateMessage(message);
}

bool CWinApp::IsIdleMessage(const MSG* message) {
    static POINT lastMouse = {-1, -1};
    switch (message->message) {
    case WM_PAINT:
    case 0x0118:  // the caret's blink timer
        return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // Windows also sends mouse moves when the pointer has not moved, for instance after
        // windows change beneath it. A first move to (10, 20) counts and a second at the same
        // point does not; otherwise idle updates could keep setting off new ones.
        if (message->pt.x == lastMouse.x && message->pt.y == lastMouse.y) return false;
        lastMouse = message->pt;
        return true;
    default:
        return true;
    }
}

bool CWinApp::OnIdle(LONG count) {
    // All the work is done in the first pass, so a higher count has nothing left to do.
    if (count > 0) return false;
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        // Bars and panes take their state from the command routing.
        m_pMainWnd->SendMessage(WM_FW_IDLEUPDATECMDUI, TRUE);
        m_pMainWnd->SendMessageToDescendants(WM_FW_IDLEUPDATECMDUI, TRUE, 0, true);
        for (HWND popup = ::GetWindow(::GetDesktopWindow(), GW_CHILD); popup; popup = ::GetWindow(popup, GW_HWNDNEXT)) {
            // Floating bars live in windows the main window owns.
            if (::GetWindow(popup, GW_OWNER) == m_pMainWnd->m_hWnd) {
                CWnd::SendMessageToDescendants(popup, WM_FW_IDLEUPDATECMDUI, TRUE, 0, true);
            }
        }
    }
    return false;
}

void CWinApp::SetRegistryKey(const char* company) {
    // The key is built from m_appName as it stands at this call; a later change of the name does
    // not move the profile. Call this before LoadStdProfileSettings, which reads from the store
    // active at that time.
    m_registryKey = std::string("Software\\") + company + "\\" + m_appName;
    m_registryStore = std::make_unique<RegistryProfileStore>(m_registryKey);
    m_previousStore = SetActiveProfileStore(m_registryStore.get());
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    std::optional<std::uint32_t> value = ActiveProfileStore().GetInt(section, entry);
    return value ? static_cast<int>(*value) : defaultValue;
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    // The store keeps unsigned values, and negative ones survive the round trip: -1 is stored as
    // 0xFFFFFFFF and GetProfileInt casts it back to -1.
    return ActiveProfileStore().SetInt(section, entry, static_cast<std::uint32_t>(value));
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    std::optional<std::string> value = ActiveProfileStore().GetString(section, entry);
    // The default stands in only for a missing value; a stored empty string is returned as empty.
    return value ? *value : std::string(defaultValue ? defaultValue : "");
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    // A null value deletes the entry, while an empty string is stored.
    if (!value) return ActiveProfileStore().DeleteValue(section, entry);
    return ActiveProfileStore().SetString(section, entry, value);
}

bool CWinApp::GetProfileBinary(const char* section, const char* entry, std::vector<unsigned char>& data) {
    std::optional<std::vector<std::uint8_t>> value = ActiveProfileStore().GetBinary(section, entry);
    // On failure the caller's data is left untouched.
    if (!value) return false;
    data.assign(value->begin(), value->end());
    return true;
}

bool CWinApp::WriteProfileBinary(const char* section, const char* entry, const void* data, std::size_t size) {
    return ActiveProfileStore().SetBinary(section, entry, data, size);
}

void CWinApp::LoadStdProfileSettings(int recentFileCount) {
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // A size of zero or less leaves no list at all; adding and saving then do nothing, and the
    // menu entry is greyed.
    if (recentFileCount <= 0) return;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", recentFileCount);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const char* path) {
    if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

std::unique_ptr<CRecentFileList> CWinApp::DetachRecentFileList() {
    // The caller now owns the list. Until it is attached again, AddToRecentFileList ignores new
    // paths.
    std::unique_ptr<CRecentFileList> list(m_pRecentFileList);
    m_pRecentFileList = nullptr;
    return list;
}

void CWinApp::AttachRecentFileList(std::unique_ptr<CRecentFileList> list) {
    // Any list created in the meantime is dropped in favour of the returned one; passing null
    // leaves none.
    delete m_pRecentFileList;
    m_pRecentFileList = list.release();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    // The manager is created with the first template. Before that, opening a document gives null
    // and the New and Open commands do nothing.
    if (!m_pDocManager) m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::SaveAllModified() {
    // With no manager there is nothing to save, which counts as success.
    return !m_pDocManager || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool endSession) {
    if (m_pDocManager) m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    // Blank-separated parameters; double quotes group blanks into one.
    std::vector<std::string> params;
    const std::string& line = m_lpCmdLine;
    std::string::size_type at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at >= line.size()) break;
        std::string param;
        bool quoted = false;
        // Quotes are dropped and only switch grouping on or off, even inside a word. The line
        // "C:\My Files\a.txt" /x, with its quotes, gives the two parameters C:\My Files\a.txt and
        // /x; a bare pair of quotes gives an empty parameter.
        for (; at < line.size(); ++at) {
            char c = line[at];
            // Quote and blank bytes are below every trail byte of code page 932.
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == ' ' || c == '\t')) {
                break;
            } else {
                param += c;
            }
        }
        params.push_back(param);
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string& param = params[i];
        // Tested after the quotes are gone, so a quoted parameter that begins with - or / is a
        // flag too. ParseParam gets it without that first character and is told which parameter is
        // the last.
        bool flag = !param.empty() && (param[0] == '-' || param[0] == '/');
        info.ParseParam(flag ? param.c_str() + 1 : param.c_str(), flag, i + 1 == params.size());
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is judged by whether a main window now exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FileNothing:
        return true;
    default:
        // Printing from the command line and the rest have no handler here.
        return false;
    }
}

void CWinApp::EnableShellOpen() {
    m_shellOpen = true;
}

void CWinApp::RegisterShellFileTypes(bool) {
    if (!m_pDocManager) return;
    char module[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    // A length that fills the buffer means the path was cut off, and a command with half a path
    // must not be registered.
    if (length == 0 || length >= sizeof module) return;
    // Both the program and the document are quoted, so paths with blanks stay in one piece. The
    // shell puts the file's path in place of %1.
    std::string command = std::string("\"") + module + "\" \"%1\"";
    for (CDocTemplate* docTemplate : m_pDocManager->GetTemplates()) {
        std::string typeId, typeName, extension;
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId)) continue;
        docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        docTemplate->GetDocString(extension, CDocTemplate::filterExt);
        std::string classes = "Software\\Classes\\";
        // A null value name sets the key's default value, and the size has to include the
        // terminating null.
        SHSetValueA(HKEY_CURRENT_USER, (classes + typeId).c_str(), nullptr, REG_SZ, typeName.c_str(),
                    static_cast<DWORD>(typeName.size() + 1));
        // EnableShellOpen must have been called before this for the open command to be written.
        if (m_shellOpen) {
            SHSetValueA(HKEY_CURRENT_USER, (classes + typeId + "\\shell\\open\\command").c_str(), nullptr, REG_SZ,
                        command.c_str(), static_cast<DWORD>(command.size() + 1));
        }
        // Links the extension to the type id, under which the shell finds the name and the command
        // written above. An extension without a leading dot is not registered.
        if (!extension.empty() && extension[0] == '.') {
            SHSetValueA(HKEY_CURRENT_USER, (classes + extension).c_str(), nullptr, REG_SZ, typeId.c_str(),
                        static_cast<DWORD>(typeId.size() + 1));
        }
    }
}

// In these three wrappers the :: picks the global function; without it each method would call
// itself.
void CWinApp::BeginWaitCursor() {
    ::BeginWaitCursor();
}

void CWinApp::EndWaitCursor() {
    ::EndWaitCursor();
}

void CWinApp::RestoreWaitCursor() {
    ::RestoreWaitCursor();
}

int CWinApp::DoMessageBox(const char* text, UINT type) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    return ShowMessage(type, "%s", text);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::OnFileNew() {
    if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager) m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit() {
    // Takes the same path as closing the window by hand, so its WM_CLOSE handling still decides.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList) return;
    int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The command range covers ten ids, but the list may hold fewer files.
    if (index < 0 || index >= m_pRecentFileList->GetCount()) return;
    // Copied, because opening a file can change the list, or even detach it, while the path is
    // still in use. For the same reason the pointer is tested again before the removal.
    std::string path = (*m_pRecentFileList)[index];
    // A file that can no longer be opened leaves the list.
    if (!OpenDocumentFile(path.c_str()) && m_pRecentFileList) m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
    if (!m_pRecentFileList) {
        ui->Enable(false);
        return;
    }
    m_pRecentFileList->UpdateMenu(ui);
}

bool CWinApp::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<CWinApp>;
    static const Entry kCommands[] = {
        Entry::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
        Entry::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
        Entry::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
        Entry::Command(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
        Entry::CommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE10, &CWinApp::OnOpenRecentFile),
        Entry::UpdateUI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
    };
    // A command the table does not handle goes on to the base class.
    return DispatchCommand(*this, kCommands, id, call, ui) || CCmdTarget::HandleCommand(id, call, ui);
}

int AfxWinMain(HINSTANCE instance, const char* commandLine, int showCommand) {
    CWinApp* app = AfxGetApp();
    // The application object must already exist, normally as a global variable.
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine ? commandLine : "";
    app->m_nCmdShow = showCommand;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        int code = app->ExitInstance();
        // A failed start must not look like success to the caller, so an exit code of 0 becomes 1.
        return code != 0 ? code : 1;
    }
    return app->Run();
}
