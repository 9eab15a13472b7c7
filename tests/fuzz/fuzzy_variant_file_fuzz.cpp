// Any bytes as the fuzzy variant file: every class taken is a run of 2 to 16 double-byte
// characters entered under each of its characters, the file loads to the same classes, and a
// pattern compiled with them searches the same bytes as text within their bounds.
#include "language/FuzzyFlags.h"
#include "language/FuzzyVariantFile.h"
#include "language/Regex.h"
#include "base/Sjis.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void CheckClasses(const FuzzyVariantMap& map) {
    for (const auto& entry : map) {
        const std::string& run = entry.second;
        if (run.size() % 2 != 0 || run.size() < 4 || run.size() > 32) std::abort();
        bool found = false;
        for (std::size_t i = 0; i < run.size(); i += 2) {
            const auto lead = static_cast<unsigned char>(run[i]);
            const auto trail = static_cast<unsigned char>(run[i + 1]);
            if (!sjis::IsLeadByte(lead) || trail <= 0x20) std::abort();
            if ((lead << 8 | trail) == entry.first) found = true;
        }
        if (!found) std::abort();
    }
}

const std::string& FilePath() {
    static const std::string path = [] {
        char name[] = "/tmp/velin-variant-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FuzzyVariantMap parsed = ParseVariantText(text);
    CheckClasses(parsed);

    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file) std::abort();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) std::abort();
    SetVariantFilePath(FilePath());
    ResetVariantMap();
    const FuzzyVariantMap* loaded = LoadVariantFile(FilePath());
    if (parsed.empty() ? loaded != nullptr : !loaded || *loaded != parsed) std::abort();
    if (HasVariantFile() != !parsed.empty()) std::abort();

    // A pattern of a few of the characters the file made variants of.
    std::string pattern;
    for (const auto& entry : parsed) {
        pattern += static_cast<char>(entry.first >> 8);
        pattern += static_cast<char>(entry.first & 0xFF);
        if (pattern.size() >= 6) break;
    }
    if (pattern.empty()) return 0;
    // Each character of a class finds the class's first character.
    const std::string& run = parsed.begin()->second;
    TxRegex one;
    if (!one.Compile(pattern.substr(0, 2).c_str(), fuzzy::kVariant, 0)) std::abort();
    if (one.Search(run.data(), static_cast<int>(run.size()), 0) != run.data()) std::abort();
    TxRegex re;
    if (!re.Compile(pattern.c_str(), fuzzy::kVariant, 0)) return 0;
    re.Search(text.data(), static_cast<int>(text.size()), 0);
    return 0;
}
