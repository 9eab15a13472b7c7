/*
 * Converts between characters and their HTML entities through one fixed table, searched from the
 * top in both directions. The caller's mask picks the rows, and the two spellings of an entity
 * share a bit, so they are switched together.
 */
#include "document/HtmlEntities.h"

namespace html_entity {

namespace {

struct EntityRow {
    const char* entity;
    const char* text;
    int mask;
};

// In table order, the form with ";" first.
constexpr EntityRow kRows[] = {
    {"&lt;", "<", 0x100},       {"&lt", "<", 0x100},       {"&gt;", ">", 0x200},     {"&gt", ">", 0x200},
    {"&amp;", "&", 0x400},      {"&amp", "&", 0x400},      {"&quot;", "\"", 0x800},  {"&quot", "\"", 0x800},
    {"&nbsp;", " ", 0x1000},    {"&nbsp", " ", 0x1000},    {"&copy;", "(C)", 0x2000}, {"&copy", "(C)", 0x2000},
    {"&reg;", "(R)", 0x4000},   {"&reg", "(R)", 0x4000},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The first matching row wins, which is the form with ";": "(c)" with bit 0x2000 gives "&copy;".
std::string EntityForText(std::string_view text, int mask) {
    for (const EntityRow& row : kRows) {
        if ((row.mask & mask) && EqualsNoCase(text, row.text)) return row.entity;
    }
    return std::string();
}

bool DecodeEntity(std::string_view entity, int mask, std::string* text) {
    for (const EntityRow& row : kRows) {
        // Case counts here: "&LT;" matches no row, and *text stays untouched.
        if ((row.mask & mask) && entity == row.entity) {
            *text = row.text;
            return true;
        }
    }
    return false;
}

}  // namespace html_entity
