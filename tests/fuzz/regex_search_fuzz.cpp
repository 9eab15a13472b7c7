// Fuzzes the pattern compilers and the matcher: any pattern, flags and text must compile or be
// refused, and a search must end (the step budget) without reading outside the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "language/LineRegex.h"
#include "language/Regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t mode = data[0];
    // Low six bits are compile flags; bits 6-7 pick a pair of fuzzy bits.
    RegexFlags flags = mode & 0x3F;
    static const RegexFlags kFuzzy[4] = {0, 0x30000, 0x1C0000, 0xE00000};
    flags |= kFuzzy[mode >> 6];
    const int terminator = data[1] & 0x3;
    const char* body = reinterpret_cast<const char*>(data + 2);
    std::size_t rest = size - 2;
    const void* split = std::memchr(body, '\0', rest);
    std::size_t patternLength = split ? static_cast<const char*>(split) - body : rest;
    std::string pattern(body, patternLength);
    std::size_t textLength = split ? rest - patternLength - 1 : 0;
    // The searches get exactly the text's bytes; the terminator after them is for Match alone,
    // which reads up to a NUL when the position lies outside the last search.
    std::unique_ptr<char[]> text(new char[textLength + 1]);
    if (textLength) std::memcpy(text.get(), body + patternLength + 1, textLength);
    text[textLength] = '\0';

    TxLineRegex re;
    const char* end = (terminator & 1) ? re.CompileLiteralPattern(pattern.c_str(), flags, terminator ? '/' : 0)
                                       : re.Compile(pattern.c_str(), flags, terminator ? '/' : 0);
    if (!end) return 0;
    int start = 0;
    const int length = static_cast<int>(textLength);
    for (int round = 0; round < 4 && start <= length; ++round) {
        const char* found = re.Search(text.get(), length, start);
        if (!found) break;
        std::string out;
        re.ExpandReplacement("<\\0\\1\\2\\n\\r\\n\\x41\\", out, "\n");
        start = static_cast<int>(found - text.get()) + (re.MatchLength() > 0 ? re.MatchLength() : 1);
    }
    re.SearchLine(TxLineText{text.get(), length, data[1] >> 6}, 0);
    re.Match(text.get());
    return 0;
}
