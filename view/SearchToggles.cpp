// The search toggles: match case, whole word, regular expression, fuzzy search and its bits.
#include "view/SearchToggles.h"

#include "document/SearchState.h"

#include <cstdint>

namespace {

// Maps toggle command ids to the global search options and flips or reports them. Four ids go
// through a table that pairs an option variable with its two messages, and a consecutive range of
// ids addresses bits of g_fuzzyBits. ToggleSearchOption changes this state and SearchToggleCheck
// reads it; both try the table first.
constexpr unsigned kToggleCase = 35105;
constexpr unsigned kToggleWord = 35106;
constexpr unsigned kToggleRegex = 35107;
constexpr unsigned kToggleFuzzy = 35138;
constexpr unsigned kFirstFuzzyBit = 35139;
constexpr unsigned kLastFuzzyBit = 35147;

struct Switch {
    unsigned id;
    int* option;
    const char* offText;
    const char* onText;
};

const Switch* FindSwitch(unsigned id) {
    static const Switch kSwitches[] = {
        {kToggleCase, &g_searchCase, "検索で大文字小文字を区別しません.", "検索で大文字小文字を区別します."},
        {kToggleWord, &g_searchWord, "検索で単語単位では行いません.", "検索を単語単位で行います."},
        {kToggleRegex, &g_searchRegex, "正規表現による検索を無効にました.", "正規表現による検索を有効にました."},
        {kToggleFuzzy, &g_searchFuzzy, "あいまい検索を無効にしました.", "あいまい検索を有効にしました."},
    };
    for (const Switch& s : kSwitches) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

// Needs an id inside the fuzzy range: 35139 gives 0x10000 and 35147 gives 0x1000000. A smaller id
// would wrap the unsigned shift count.
std::uint32_t FuzzyBitOf(unsigned id) { return 0x10000u << (id - kFirstFuzzyBit); }

}  // namespace

const char* ToggleSearchOption(unsigned id) {
    if (const Switch* s = FindSwitch(id)) {
        *s->option = *s->option ? 0 : 1;
        // Read after the flip, so the message tells the new state.
        return *s->option ? s->onText : s->offText;
    }
    if (id >= kFirstFuzzyBit && id <= kLastFuzzyBit) {
        g_fuzzyBits ^= FuzzyBitOf(id);
        return "あいまい検索の設定を変更しました.";
    }
    return nullptr;
}

int SearchToggleCheck(unsigned id) {
    if (const Switch* s = FindSwitch(id)) return *s->option ? 1 : 0;
    if (id >= kFirstFuzzyBit && id <= kLastFuzzyBit) return (g_fuzzyBits & FuzzyBitOf(id)) ? 1 : 0;
    return -1;
}
