// Every command that shows a check mark for a setting or a choice: where the state it shows lives,
// the value that checks it and one that does not.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/SearchState.h"
#include "document/commands/LineSortCommand.h"
#include "settings/OptionVariables.h"

enum class CheckSource { kOption, kMarkBit, kFuzzyBit, kLineDrawType, kEditProhibited };

struct CheckMarkCase {
    unsigned id;
    bool radio;  // one choice of a group
    CheckSource source;
    int* option;  // kOption only
    unsigned checkedValue;  // option value, or the bit that is set
    unsigned otherValue;
};

inline std::vector<CheckMarkCase> CheckMarkCases() {
    std::vector<CheckMarkCase> cases;
    struct Group {
        unsigned first;
        int count;
        CheckSource source;
        int* option;
    };
    const Group groups[] = {
        {35101, 3, CheckSource::kLineDrawType, nullptr},     {35115, 5, CheckSource::kOption, &g_optLineNumberMode},
        {35120, 4, CheckSource::kOption, &g_optLineCursor},  {35124, 4, CheckSource::kOption, &g_changedLineMode},
        {35129, 2, CheckSource::kOption, &g_optNumberDisplayRows},
        {35134, 3, CheckSource::kOption, &g_optColumnCursor},
    };
    for (const Group& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            cases.push_back({g.first + i, true, g.source, g.option, static_cast<unsigned>(i),
                             static_cast<unsigned>((i + 1) % g.count)});
        }
    }
    const std::pair<unsigned, int*> flags[] = {
        {35105, &g_searchCase},   {35106, &g_searchWord},      {35107, &g_searchRegex},
        {35138, &g_searchFuzzy},  {35108, &g_optKeywordTips},  {35128, &g_sortIgnoreBlanks},
        {35131, &g_optShowRuler}, {35132, &g_optShowOuterArea},
    };
    for (const auto& [id, option] : flags) cases.push_back({id, false, CheckSource::kOption, option, 1, 0});
    const std::pair<unsigned, unsigned> marks[] = {{35109, 1}, {35113, 2}, {35114, 4}, {35133, 8}};
    for (const auto& [id, bit] : marks) cases.push_back({id, false, CheckSource::kMarkBit, nullptr, bit, 0});
    for (unsigned id = 35139; id <= 35146; ++id) {
        cases.push_back({id, false, CheckSource::kFuzzyBit, nullptr, 0x10000u << (id - 35139), 0});
    }
    cases.push_back({35311, false, CheckSource::kEditProhibited, nullptr, 1, 0});
    return cases;
}

// The program-wide state a case reads, and setting it (the bits leave the others alone). The
// ruled-line type and edit prohibition belong to the view and the document.
inline unsigned GlobalCheckState(const CheckMarkCase& c) {
    switch (c.source) {
    case CheckSource::kOption: return static_cast<unsigned>(*c.option);
    case CheckSource::kMarkBit: return g_optShowMarks & c.checkedValue;
    case CheckSource::kFuzzyBit: return g_fuzzyBits & c.checkedValue;
    default: return 0;
    }
}

inline void SetGlobalCheckState(const CheckMarkCase& c, unsigned value) {
    switch (c.source) {
    case CheckSource::kOption: *c.option = static_cast<int>(value); break;
    case CheckSource::kMarkBit:
        g_optShowMarks = static_cast<unsigned short>((g_optShowMarks & ~c.checkedValue) | value);
        break;
    case CheckSource::kFuzzyBit: g_fuzzyBits = (g_fuzzyBits & ~c.checkedValue) | value; break;
    default: break;
    }
}

inline std::string CheckCaseName(const CheckMarkCase& c, unsigned value) {
    return std::to_string(c.id) + (value == c.checkedValue ? " checked" : " unchecked");
}
