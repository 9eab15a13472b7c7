// Entry points of lx_perl5.
#include "plugins/common/PluginEntry.h"
#include "plugins/common/PluginFactory.h"

#include "plugins/perl5/PerlScanner.h"

#include <cstring>

namespace lx_perl5 {

namespace {

const LanguageRecord kLanguages[] = {
    {"Perl5", "Perl Ver5", "pl pm cgi", 4},
    {nullptr, nullptr, nullptr, 0},
};

}  // namespace

TextScanner* CreateTextScanner(const char* languageId) noexcept {
    if (plugin_frame::IsBlankId(languageId) || std::strcmp(languageId, kLanguages[0].id) != 0) return nullptr;
    return plugin_frame::NewScanner<TxPerlScanner>();
}

const LanguageRecord* GetLangTable() noexcept { return kLanguages; }

// Finds the file (group 1) and line (group 2) in Perl's messages.
const char* GetTagPattern() noexcept { return "at (.*) line ([0-9]+)"; }

}  // namespace lx_perl5
