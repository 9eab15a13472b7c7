// Entry points of lx_batch.
#include "plugins/common/PluginEntry.h"
#include "plugins/common/PluginFactory.h"

#include "plugins/batch/BatchScanner.h"

#include <cstring>

namespace lx_batch {

namespace {

// Offers the batch language to the plug-in's exports: its language table, no tag pattern, and a
// factory that creates the scanner.
const LanguageRecord kLanguages[] = {
    {"Batch", "DOS Batch", "bat cmd", 4},
    {nullptr, nullptr, nullptr, 0},
};

}  // namespace

TextScanner* CreateTextScanner(const char* languageId) noexcept {
    // The id must equal "Batch" exactly, case included; a null or blank id also gives null.
    if (plugin_frame::IsBlankId(languageId) || std::strcmp(languageId, kLanguages[0].id) != 0) return nullptr;
    return plugin_frame::NewScanner<TxBatchScanner>();
}

const LanguageRecord* GetLangTable() noexcept { return kLanguages; }

const char* GetTagPattern() noexcept { return nullptr; }

}  // namespace lx_batch
