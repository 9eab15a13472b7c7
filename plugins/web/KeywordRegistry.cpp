// The shared word maps of lx_web and the once-per-process build of the static tables.
#include "plugins/web/KeywordRegistry.h"

#include "plugins/web/CssKeywords.h"
#include "plugins/web/DotNetKeywords.h"
#include "plugins/web/HtmlKeywords.h"
#include "plugins/web/JavaKeywords.h"
#include "plugins/web/PhpKeywords.h"
#include "plugins/web/PlsqlKeywords.h"
#include "plugins/web/RubyKeywords.h"
#include "plugins/web/ScriptKeywords.h"

#include <new>

namespace {

TxKeywordRegistry* g_registry = nullptr;
// Counts successful Acquire calls. Between calls g_registry is non-null exactly while this is
// above 0.
int g_registryUsers = 0;

}  // namespace

TxKeywordRegistry* TxKeywordRegistry::Acquire() noexcept {
    if (!g_registry) {
        TxKeywordRegistry* created = new (std::nothrow) TxKeywordRegistry;
        if (!created) return nullptr;
        // The registry is published only once it is fully built; on failure the half-filled one is
        // deleted, the count stays put and a later Acquire starts again.
        try {
            created->BuildAll();
        } catch (const std::bad_alloc&) {
            delete created;
            return nullptr;
        }
        g_registry = created;
    }
    ++g_registryUsers;
    return g_registry;
}

void TxKeywordRegistry::Release() noexcept {
    if (--g_registryUsers > 0) return;
    delete g_registry;
    g_registry = nullptr;
    // Also brings the count back to 0 if Release was called once too often.
    g_registryUsers = 0;
}

void TxKeywordRegistry::BuildAll() {
    g_htmlKeywords.Build();
    for (std::size_t i = 0; i < kHtmlEntityNameCount; ++i) entities_.insert(kHtmlEntityNames[i]);
    for (const VBScriptKeyword& row : kVBScriptWords) {
        // Keys are stored in lower case because VBScriptFlags searches with a lowered word; 'D'
        // (0x44) becomes 'd' (0x64). The JavaScript map below keeps its case.
        std::string lower(row.name);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
        vbscript_[lower] = row.flags;
    }
    // Rows from kJavaScriptMapCount on would get no flags here, though AppendJavaScriptCandidates
    // walks the whole array.
    for (std::size_t i = 0; i < kJavaScriptMapCount; ++i)
        javascript_[kJavaScriptKeywords[i].name] = kJavaScriptKeywords[i].flags;
    g_javaKeywords.Build();
    g_phpKeywords.Build();
    g_plsqlKeywords.Build();
    g_vbNetKeywords.Build();
    g_csharpKeywords.Build();
    g_cppKeywords.Build();
    g_dotNetKeywords.Build();
    g_rubyKeywords.Build();
    g_cssKeywords.Build();
}

std::uint32_t TxKeywordRegistry::VBScriptFlags(std::string_view lowerWord) const {
    auto found = vbscript_.find(lowerWord);
    return found == vbscript_.end() ? 0 : found->second;
}

std::uint32_t TxKeywordRegistry::JavaScriptFlags(std::string_view word) const {
    auto found = javascript_.find(word);
    return found == javascript_.end() ? 0 : found->second;
}
