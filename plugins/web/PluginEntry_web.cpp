// Entry points of lx_web.
#include "plugins/common/PluginEntry.h"

namespace lx_web {

TextScanner* CreateTextScanner(const char*) noexcept { return nullptr; }
const LanguageRecord* GetLangTable() noexcept { return nullptr; }
const char* GetTagPattern() noexcept { return nullptr; }

}  // namespace lx_web
