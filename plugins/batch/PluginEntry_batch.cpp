// Entry points of lx_batch.
#include "plugins/common/PluginEntry.h"

namespace lx_batch {

TextScanner* CreateTextScanner(const char*) noexcept { return nullptr; }
const LanguageRecord* GetLangTable() noexcept { return nullptr; }
const char* GetTagPattern() noexcept { return nullptr; }

}  // namespace lx_batch
