// Help and completion over the two sorted VBScript runs.
#include "plugins/web/ScriptKeywords.h"

#include "plugins/web/KeywordTable.h"

#include <string_view>

namespace {

// Halves the range from low up to but not including high, so the rows must be sorted in the order
// of CompareNameNoCase; a row out of order can be missed.
const VBScriptKeyword* Search(const VBScriptKeyword* rows, std::size_t count, const char* word) {
    std::size_t low = 0, high = count;
    while (low < high) {
        std::size_t mid = low + (high - low) / 2;
        int order = CompareNameNoCase(rows[mid].name, word);
        if (order == 0) return &rows[mid];
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}

// Tests each row in turn. An empty prefix takes the whole run, while a name no longer than the
// prefix is left out, so a word already typed in full is not offered again.
void AppendRun(const VBScriptKeyword* rows, std::size_t count, std::string_view prefix, KeywordList* list) {
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view name = rows[i].name;
        if (prefix.empty() || (name.size() > prefix.size() && StartsWithName(name, prefix, false)))
            list->Append(name.data(), name.size());
    }
}

}  // namespace

// The phrases are tried when no word matches. A matching word without help gives null at once.
const char* FindVBScriptHelp(const char* word) {
    if (!word) return nullptr;
    const VBScriptKeyword* row = Search(kVBScriptWords, kVBScriptWordCount, word);
    if (!row) row = Search(kVBScriptPhrases, kVBScriptPhraseCount, word);
    return row && row->help && *row->help ? row->help : nullptr;
}

// A null prefix counts as empty and lists both runs.
void AppendVBScriptCandidates(const char* prefix, KeywordList* list) {
    std::string_view wanted = prefix ? prefix : "";
    AppendRun(kVBScriptWords, kVBScriptWordCount, wanted, list);
    AppendRun(kVBScriptPhrases, kVBScriptPhraseCount, wanted, list);
}
