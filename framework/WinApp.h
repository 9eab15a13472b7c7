// The application object: start-up and exit, the message loop with idle work, the profile,
// the recent-file list, the document templates and the application's own commands.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ProfileStore.h"
#include "framework/CmdTarget.h"
#include "framework/CommandLineInfo.h"
#include "framework/RecentFileList.h"

class CDocManager;
class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    // One application object per process; it becomes AfxGetApp().
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Start-up state, set before InitInstance.
    HINSTANCE m_hInstance = nullptr;
    std::string m_lpCmdLine;  // the raw command line after the program name
    int m_nCmdShow = SW_SHOWNORMAL;
    std::string m_appName;
    CWnd* m_pMainWnd = nullptr;
    CDocManager* m_pDocManager = nullptr;  // owned
    CRecentFileList* m_pRecentFileList = nullptr;  // owned; null while detached

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    // The message loop: idle work while the queue is empty, then messages until WM_QUIT.
    virtual int Run();
    // Idle work with a count that rises from 0 while the queue stays empty; false = no more.
    virtual bool OnIdle(LONG count);
    // Accelerators and the windows' own translation, from the message's window up to the main one.
    virtual bool PreTranslateMessage(MSG* message);
    // Takes one message and dispatches it; false on WM_QUIT (its code in m_exitCode).
    bool PumpMessage();
    // Messages after which idle work runs again (not mouse moves in place, paints or caret blinks).
    virtual bool IsIdleMessage(const MSG* message);
    int m_exitCode = 0;
    MSG m_msgCur = {};

    // The profile: "Software\<company>\<application>" under HKEY_CURRENT_USER.
    void SetRegistryKey(const char* company);
    const std::string& GetRegistryKey() const { return m_registryKey; }
    int GetProfileInt(const char* section, const char* entry, int defaultValue);
    bool WriteProfileInt(const char* section, const char* entry, int value);
    std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
    bool WriteProfileString(const char* section, const char* entry, const char* value);
    bool GetProfileBinary(const char* section, const char* entry, std::vector<unsigned char>& data);
    bool WriteProfileBinary(const char* section, const char* entry, const void* data, std::size_t size);

    // Loads the recent-file list of the given size from the profile.
    void LoadStdProfileSettings(int recentFileCount = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const char* path);
    // Detaches the list (an open then does not enter its file) and gives it back.
    std::unique_ptr<CRecentFileList> DetachRecentFileList();
    void AttachRecentFileList(std::unique_ptr<CRecentFileList> list);

    // Documents.
    void AddDocTemplate(CDocTemplate* docTemplate);
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    // The command line.
    virtual void ParseCommandLine(CCommandLineInfo& info);
    virtual bool ProcessShellCommand(CCommandLineInfo& info);
    // Registers the document type for the shell's open verb under the user's classes.
    void EnableShellOpen();
    void RegisterShellFileTypes(bool compatible = false);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
    // A message box through ShowMessage; returns the button chosen.
    virtual int DoMessageBox(const char* text, UINT type);
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

    // Handlers of the application's commands.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    void OnAppExit();
    // The print-setup dialog over the application's printer choice (ViewPrinting.cpp).
    void OnFilePrintSetup();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* ui);

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    std::string m_registryKey;
    std::unique_ptr<ProfileStore> m_registryStore;
    ProfileStore* m_previousStore = nullptr;
    bool m_shellOpen = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The body of WinMain for a program whose one CWinApp object exists: InitInstance, then Run.
int AfxWinMain(HINSTANCE instance, const char* commandLine, int showCommand);
