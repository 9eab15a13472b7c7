// The shell's small Win32 helpers: the visual-style probe and WinHelp for property pages.
#include "app/win32/ShellHelpers.h"

#include "base/PathUtil.h"

#include <string>

namespace {

// Answers whether the process is themed and opens WinHelp through a replaceable caller. Help
// requests settle the help id first, then derive the file name from the module's path, and last go
// to the installed caller or to this default.
BOOL CallWinHelp(HWND owner, const char* helpFile, UINT command, ULONG_PTR data) {
    return WinHelpA(owner, helpFile, command, data);
}

HelpCaller g_helpCaller = nullptr;

// Help ids of dialog resources lie 0x20000 above the resource id.
constexpr int kDialogHelpBase = 0x20000;

}  // namespace

bool IsVisualStyleActive() {
    HMODULE theme = GetModuleHandleA("uxtheme.dll");
    if (!theme) return false;
    using IsAppThemedFunction = BOOL(WINAPI*)();
    auto isAppThemed = reinterpret_cast<IsAppThemedFunction>(
        reinterpret_cast<void*>(GetProcAddress(theme, "IsAppThemed")));
    // A missing export counts as no visual styles.
    return isAppThemed && isAppThemed() != 0;
}

bool ShowModuleHelp(unsigned helpId, int resourceId, HMODULE module) {
    if (helpId == 0) {
        if (resourceId == 0 || resourceId == -kDialogHelpBase) return false;
        // Resource 130, for example, becomes help id 131202 (0x20000 + 130).
        helpId = static_cast<unsigned>(resourceId + kDialogHelpBase);
    }
    char modulePath[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, modulePath, sizeof modulePath);
    // A length that fills the buffer means the path was cut off.
    if (length == 0 || length >= sizeof modulePath) return false;
    std::string helpFile;
    ReplaceExtension(helpFile, modulePath, ".HLP");
    HelpCaller caller = g_helpCaller ? g_helpCaller : &CallWinHelp;
    caller(GetActiveWindow(), helpFile.c_str(), HELP_CONTEXT, helpId);
    return true;
}

HelpCaller SetHelpCaller(HelpCaller caller) {
    // The default is returned by address rather than as null, so the result can be called directly
    // or installed again.
    HelpCaller previous = g_helpCaller ? g_helpCaller : &CallWinHelp;
    g_helpCaller = caller;
    return previous;
}
