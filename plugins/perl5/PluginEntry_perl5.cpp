// Entry points of lx_perl5.
#include "plugins/common/PluginEntry.h"

namespace lx_perl5 {

TextScanner* CreateTextScanner(const char*) noexcept { return nullptr; }
const LanguageRecord* GetLangTable() noexcept { return nullptr; }
const char* GetTagPattern() noexcept { return nullptr; }

}  // namespace lx_perl5
