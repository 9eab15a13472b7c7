// Entry points of lx_perl5.
#include "plugins/common/PluginEntry.h"


namespace lx_perl5 {

namespace {

const LanguageRecord kLanguages[] = {
    {"Perl5", "Perl Ver5", "pl pm cgi", 4},
    {nullptr, nullptr, nullptr, 0},
};

}  // namespace

// The Perl scanner is not built yet: its id answers null like an unknown one.
TextScanner* CreateTextScanner(const char* languageId) noexcept { return nullptr; }

const LanguageRecord* GetLangTable() noexcept { return kLanguages; }

// Finds the file (group 1) and line (group 2) in Perl's messages.
const char* GetTagPattern() noexcept { return "at (.*) line ([0-9]+)"; }

}  // namespace lx_perl5
