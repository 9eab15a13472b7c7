// What the language registry asks of the running program: its share folder and its own module,
// whose exports serve the built-in languages.
#pragma once

#include "base/Module.h"

#include <string>

// The share folder: the settings record's unless a test points it elsewhere.
using ShareDirectoryFn = std::string (*)();
extern ShareDirectoryFn g_pfnGetShareDirectory;

// The answer of g_pfnGetShareDirectory, empty while it is null.
std::string ShareDirectory();

// The program's own module (on Windows the instance handle); null until the start-up sets it,
// and then built-in languages get no scanner.
void SetProgramModule(os::ModuleHandle module);
os::ModuleHandle ProgramModule();

// A path as the registry stores it, made absolute against the share folder when it is relative.
std::string ShareRelativePath(const std::string& path);
