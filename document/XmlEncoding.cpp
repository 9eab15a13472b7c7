/*
 * Trims the line, checks that it opens an XML declaration, then tries successive positions until
 * an encoding attribute is found. The first one found decides the result, even when its value is
 * malformed or unknown.
 */
#include "document/XmlEncoding.h"

#include <cstring>
#include <string_view>

namespace {

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsNameByte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 0x80;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

struct NamedCode {
    const char* name;
    KanjiCode code;
};

constexpr NamedCode kNames[] = {
    {"Shift_JIS", kKanjiCodeSjis},
    {"EUC-JP", kKanjiCodeEuc},
    {"ISO-2022-JP", kKanjiCodeJis},
    {"UTF-8", kKanjiCodeUtf8N},
};

// The position after "encoding" and its '=' when the attribute starts at i, else npos.
std::size_t AttributeValueStart(std::string_view line, std::size_t i) {
    constexpr std::string_view word = "encoding";
    // Refuses a match inside a longer name, such as the tail of "xencoding".
    if (i > 0 && IsNameByte(line[i - 1])) return std::string_view::npos;
    // Near the line's end substr gives fewer bytes, and the size test in EqualsNoCase rejects
    // them.
    if (!EqualsNoCase(line.substr(i, word.size()), word)) return std::string_view::npos;
    std::size_t p = i + word.size();
    while (p < line.size() && IsXmlBlank(line[p])) ++p;
    if (p >= line.size() || line[p] != '=') return std::string_view::npos;
    ++p;
    while (p < line.size() && IsXmlBlank(line[p])) ++p;
    return p;
}

}  // namespace

KanjiCode DetectXmlEncodingOfLine(const char* text, std::size_t length) {
    std::string_view line(text, length);
    while (!line.empty() && IsXmlBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsXmlBlank(line.back())) line.remove_suffix(1);
    // The blank after "xml" must be a space. Trailing blanks are already trimmed, so a bare
    // "<?xml" is too short and gives kKanjiCodeAuto.
    if (line.size() < 6 || !EqualsNoCase(line.substr(0, 6), "<?xml ")) return kKanjiCodeAuto;
    for (std::size_t i = 6; i < line.size(); ++i) {
        std::size_t p = AttributeValueStart(line, i);
        if (p == std::string_view::npos) continue;
        if (p >= line.size() || (line[p] != '"' && line[p] != '\'')) return kKanjiCodeAuto;
        std::size_t close = line.find(line[p], p + 1);
        if (close == std::string_view::npos) return kKanjiCodeAuto;
        // The name without its quotes: in <?xml version="1.0" encoding="euc-jp"?> p is 29 and
        // close is 36, so six bytes from 30 are taken and match EUC-JP.
        std::string_view name = line.substr(p + 1, close - p - 1);
        for (const NamedCode& known : kNames) {
            if (EqualsNoCase(name, known.name)) return known.code;
        }
        return kKanjiCodeAuto;
    }
    // Without an encoding attribute the XML default, UTF-8, applies.
    return kKanjiCodeUtf8N;
}
