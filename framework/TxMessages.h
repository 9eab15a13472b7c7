// The program's private window messages and the framework's own internal ones.
#pragma once

#include <windows.h>

// Sent to the main window before a view shows a context menu.
constexpr UINT WM_TX_BEFORECONTEXTMENU = 0x38FF;
constexpr UINT WM_TX_FONTCHANGED = 0x7000;
constexpr UINT WM_TX_DOCSETTINGSCHANGED = 0x7003;
constexpr UINT WM_TX_COLORSCHANGED = 0x7005;
constexpr UINT WM_TX_DISPLAYCHANGED = 0x7006;
constexpr UINT WM_TX_REFRESHCARET = 0x70F2;
constexpr UINT WM_TX_CLOSEPOPUP = 0x70F8;
constexpr UINT WM_TX_CHECKEXTERNAL = 0x70FD;
constexpr UINT WM_TX_LANGUAGELISTCHANGED = 0x70FE;
constexpr UINT WM_TX_RESCAN = 0x70FF;
constexpr UINT WM_TX_GOTOLINE = 0x7401;

// Framework-internal messages, kept in the WM_APP range away from the program's.
// Sent to every descendant of the main window while idle: wParam non-zero disables
// items without a handler.
constexpr UINT WM_FW_IDLEUPDATECMDUI = WM_APP + 0x3F00;
// Sent to a frame to show its idle prompt once the menu loop or a fly-by prompt ends.
constexpr UINT WM_FW_SETIDLEPROMPT = WM_APP + 0x3F01;
// Asks a window for help on its current context: lParam is the help id (0: the window's own).
constexpr UINT WM_COMMANDHELP = 0x0365;
