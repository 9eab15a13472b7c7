// The four exports of a language plug-in, forwarding to the plug-in's own namespace.
#include "plugins/common/PluginEntry.h"

extern "C" {

TextScanner* __stdcall LxCreateTextScanner(const char* languageId) noexcept {
    return VELIN_PLUGIN_NAMESPACE::CreateTextScanner(languageId);
}

const LanguageRecord* __stdcall LxGetLangTable() noexcept { return VELIN_PLUGIN_NAMESPACE::GetLangTable(); }

const char* __stdcall LxGetTagPattern() noexcept { return VELIN_PLUGIN_NAMESPACE::GetTagPattern(); }

int __stdcall LxGetVersion() noexcept { return kPluginInterfaceVersion; }

}
