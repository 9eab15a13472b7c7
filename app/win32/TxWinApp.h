// The program's application base: the registry key and recent-file list, the running system's
// version, the monitor count, and a recent-file list that can be set aside for one open.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/WinApp.h"

class TxWinApp : public CWinApp {
public:
    explicit TxWinApp(const char* appName) : CWinApp(appName) {}

    // The registry key "Morvale", ten recent files and the system version; false on Win32s.
    bool InitInstance() override;
    // Writes and releases the setting rows first.
    int ExitInstance() override;

    // Monitors of the desktop (1 without the multi-monitor metrics), asked once.
    int GetMonitorCount();

    // While suspended, an open does not enter its file in the recent-file list.
    void SuspendRecentFileList();
    void ResumeRecentFileList();

    DWORD platformId = VER_PLATFORM_WIN32_NT;
    DWORD majorVersion = 0;
    DWORD minorVersion = 0;
    bool isNt = true;

private:
    int monitorCount_ = 0;
    std::unique_ptr<CRecentFileList> suspendedList_;
};
