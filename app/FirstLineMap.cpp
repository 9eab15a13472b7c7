// The first-line map.
#include "app/FirstLineMap.h"

#include "base/FileSystem.h"
#include "base/Sjis.h"
#include "base/TextUtil.h"
#include "language/LangMap.h"

#include <cstdio>

namespace {

// The line without its line end, cut to the bound at a character boundary.
std::string BoundedLine(const std::string& text, std::size_t begin, std::size_t end) {
    // Lines are split at '\n' alone, so the '\r' of a CR-LF pair is still here and would end up in
    // the line.
    if (end > begin && text[end - 1] == '\r') --end;
    const char* const start = text.c_str() + begin;
    const char* const stop = text.c_str() + end;
    const char* p = start;
    while (p < stop) {
        const std::size_t length = sjis::CharLength(p, stop);
        // A two-byte character at offset 1022 would end at 1024, past 1023, so it is left out
        // whole and no half character remains.
        if (static_cast<std::size_t>(p - start) + length > kMaxFirstMapLine) break;
        p += length;
    }
    return std::string(start, p);
}

}  // namespace

std::vector<TxFirstLineRule> ParseFirstLineMap(const std::string& text) {
    std::vector<TxFirstLineRule> rules;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = BoundedLine(text, begin, end);
        // Moved on before the line is looked at, so the continue below cannot repeat a line. After
        // a last line without '\n' it lies past the size, which ends the loop.
        begin = end + 1;
        const char* cursor = line.c_str();
        TxFirstLineRule rule;
        if (!NextWordToken(cursor, rule.language)) continue;
        // The pattern is the rest of the line after the first word, so it may have blanks inside.
        rule.pattern = SkipSpaces(cursor);
        TrimString(rule.pattern);
        if (!rule.pattern.empty()) rules.push_back(std::move(rule));
    }
    return rules;
}

void LoadFirstLineMap(const std::string& path) {
    std::FILE* stream = os::Files().Open(path, "rb");
    if (!stream) return;
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
    os::Files().Close(stream);
    for (const TxFirstLineRule& rule : ParseFirstLineMap(text)) {
        // Rules are applied in file order, so when a language is named twice the later line wins.
        if (TxLangProperty* language = LanguageMap().FindLanguage(rule.language)) {
            language->firstLinePattern = rule.pattern;
        }
    }
}
