// The share folder and the program's own module, as the language registry sees them.
#include "language/LangEnvironment.h"

#include "base/PathUtil.h"
#include "settings/Settings.h"

namespace {

// Gives an empty folder while g_settings is null.
std::string SettingsShareDirectory() { return g_settings ? g_settings->shareDir : std::string(); }

os::ModuleHandle g_programModule = nullptr;

}  // namespace

// Calls go through this pointer, so another source of the folder can be set; null yields an empty
// path.
ShareDirectoryFn g_pfnGetShareDirectory = &SettingsShareDirectory;

std::string ShareDirectory() { return g_pfnGetShareDirectory ? g_pfnGetShareDirectory() : std::string(); }

void SetProgramModule(os::ModuleHandle module) { g_programModule = module; }

os::ModuleHandle ProgramModule() { return g_programModule; }

std::string ShareRelativePath(const std::string& path) {
    // An empty path stays empty instead of becoming the share folder itself.
    if (path.empty() || IsAbsolutePath(path.c_str())) return path;
    std::string joined;
    std::string share = ShareDirectory();
    PathJoin(joined, {share.c_str(), path.c_str()});
    return joined;
}
