// The program's application base.
#include "app/win32/TxWinApp.h"

#include "base/ShowMessage.h"
#include "settings/SettingRow.h"

bool TxWinApp::InitInstance() {
    if (!CWinApp::InitInstance()) return false;
    SetRegistryKey("Morvale");
    LoadStdProfileSettings(10);
    const DWORD version = GetVersion();
    // GetVersion holds the major version in the low byte and the minor in the next: a low word of
    // 0x0105 is 5.1. The top bit is clear on NT systems.
    majorVersion = LOBYTE(LOWORD(version));
    minorVersion = HIBYTE(LOWORD(version));
    isNt = (version & 0x80000000u) == 0;
    platformId = isNt ? VER_PLATFORM_WIN32_NT : (majorVersion < 4 ? VER_PLATFORM_WIN32s : VER_PLATFORM_WIN32_WINDOWS);
    if (platformId == VER_PLATFORM_WIN32s) {
        ShowMessage(mb::kOk, "Win32sはサポートされていません.");
        return false;
    }
    return true;
}

int TxWinApp::ExitInstance() {
    ReleaseSettingRows();
    return CWinApp::ExitInstance();
}

int TxWinApp::GetMonitorCount() {
    // Zero means not asked yet; the lower limit of 1 below keeps a failed query from being
    // repeated.
    if (monitorCount_ == 0) {
        // The metric exists from Windows 2000 and Windows 98 on, so 4.10 without NT qualifies and
        // 4.0 does not.
        const bool hasApi = (isNt && majorVersion >= 5) || (!isNt && majorVersion >= 4 && minorVersion != 0);
        monitorCount_ = hasApi ? GetSystemMetrics(SM_CMONITORS) : 1;
        if (monitorCount_ < 1) monitorCount_ = 1;
    }
    return monitorCount_;
}

void TxWinApp::SuspendRecentFileList() {
    // A second suspend keeps the list already held, which a new detach would overwrite.
    if (!suspendedList_) suspendedList_ = DetachRecentFileList();
}

void TxWinApp::ResumeRecentFileList() {
    if (suspendedList_) AttachRecentFileList(std::move(suspendedList_));
}
