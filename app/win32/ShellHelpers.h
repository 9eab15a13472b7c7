// The shell's small Win32 helpers: the visual-style probe and WinHelp for property pages.
#pragma once

#include <windows.h>

// True when "uxtheme.dll" is already loaded (it is never loaded here), exports
// "IsAppThemed" and that answers non-zero.
bool IsVisualStyleActive();

// Opens WinHelp on the module's help file (its path with the extension ".HLP") at helpId,
// or, when helpId is 0, at resourceId + 0x20000. False, and no help, when both are 0 (or
// resourceId is -0x20000).
bool ShowModuleHelp(unsigned helpId, int resourceId, HMODULE module);

// The call that opens WinHelp; a test installs its own to see what would be shown.
using HelpCaller = BOOL (*)(HWND owner, const char* helpFile, UINT command, ULONG_PTR data);

// Installs a caller and returns the previous one (null restores WinHelpA).
HelpCaller SetHelpCaller(HelpCaller caller);
