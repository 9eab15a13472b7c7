// What the settings need from Windows: the program's path, the NT test, fonts made by GDI and
// the system colours.
#pragma once

#include "settings/EditorFont.h"
#include "settings/Settings.h"

#include <windows.h>

// The platform description for TxSettings::LoadSettings on this machine.
SettingsPlatform Win32SettingsPlatform();

// Makes ApplyColors take the system colours from GetSysColor.
void UseWin32SystemColors();

LOGFONTA ToLogFont(const FontRecord& record);
FontRecord FromLogFont(const LOGFONTA& font);
