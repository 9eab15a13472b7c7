#include "document/HtmlEntities.h"

#include "base/CodePage932.h"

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

int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

bool DecodeNumeric(std::string_view entity, std::string* text) {
    if (entity.size() < 3 || entity.substr(0, 2) != "&#") return false;
    std::string_view digits = entity.substr(2);
    if (!digits.empty() && digits.back() == ';') digits.remove_suffix(1);
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 8) return false;
    unsigned long value = 0;
    for (char c : digits) {
        int digit = DigitValue(c, base);
        if (digit < 0) return false;
        value = value * base + digit;
    }
    // Control characters would break the line apart or hide in it; the text keeps the reference.
    if (value < 0x20 || value == 0x7F || value > 0xFFFF) return false;
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    unsigned code = cp932::FromUcs2(static_cast<char16_t>(value));
    if (code == 0) return false;
    text->clear();
    if (code > 0xFF) text->push_back(static_cast<char>(code >> 8));
    text->push_back(static_cast<char>(code & 0xFF));
    return true;
}

}  // namespace

std::string EntityForText(std::string_view text, int mask) {
    for (const EntityRow& row : kRows) {
        if ((row.mask & mask) && EqualsNoCase(text, row.text)) return row.entity;
    }
    return std::string();
}

bool DecodeEntity(std::string_view entity, int mask, std::string* text) {
    for (const EntityRow& row : kRows) {
        if ((row.mask & mask) && entity == row.entity) {
            *text = row.text;
            return true;
        }
    }
    return DecodeNumeric(entity, text);
}

}  // namespace html_entity
