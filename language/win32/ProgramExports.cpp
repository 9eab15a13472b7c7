// The program's own exports for its built-in scanners, under the plug-in interface's names.
#include "language/PluginInterface.h"

extern "C" {

TextScanner* __stdcall LxCreateTextScanner(const char* languageId) noexcept {
    return CreateBuiltinTextScanner(languageId);
}

int __stdcall LxGetVersion() noexcept { return kPluginInterfaceVersion; }

}
