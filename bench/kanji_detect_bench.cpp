// How often the load detects the right kanji code of short real Japanese text, beside
// `nkf --guess` on the same samples in the same run. The samples are the translations in
// Debian's Japanese message catalogues (/usr/share/locale/ja/LC_MESSAGES/*.mo), cut at a
// character to at most 16, 24, 32, 48 and 64 bytes of UTF-8, and written with iconv in
// Shift JIS (CP932), EUC-JP, ISO-2022-JP and UTF-8. Prints per length and code how many of
// each detector's answers were right.
#include "document/DocumentLoad.h"
#include "document/LineList.h"
#include "document/kanji/LineReaderInput.h"

#include <dirent.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kCatalogues[] = "/usr/share/locale/ja/LC_MESSAGES";
constexpr std::size_t kSamplesPerLength = 600;

struct Code {
    const char* iconvName;
    const char* nkfName;  // what nkf --guess answers
    KanjiCode kanji;
};

const Code kCodes[] = {{"CP932", "Shift_JIS", kKanjiCodeSjis},
                       {"EUC-JP", "EUC-JP", kKanjiCodeEuc},
                       {"ISO-2022-JP", "ISO-2022-JP", kKanjiCodeJis},
                       {"UTF-8", "UTF-8", kKanjiCodeUtf8N}};

std::uint32_t Word(const std::string& data, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, data.data() + at, 4);
    return value;
}

// The translations of one .mo file (little-endian catalogues only, as Debian builds them).
void AddTranslations(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    if (data.size() < 28 || Word(data, 0) != 0x950412DEu) return;
    const std::uint32_t count = Word(data, 8), table = Word(data, 16);
    for (std::uint32_t i = 1; i < count; ++i) {  // entry 0 is the header
        const std::size_t at = table + 8u * i;
        if (at + 8 > data.size()) return;
        const std::uint32_t length = Word(data, at), offset = Word(data, at + 4);
        if (offset + length > data.size()) return;
        out.push_back(data.substr(offset, length));
    }
}

bool HasHighByte(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

// text cut to at most limit bytes, at the start of a UTF-8 character.
std::string Cut(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool Convert(const std::string& utf8, const char* to, std::string& out) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = utf8;
    out.assign(utf8.size() * 4 + 16, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    std::size_t left = in.size(), room = out.size();
    bool ok = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) &&
              iconv(cd, nullptr, nullptr, &dst, &room) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - room);
    return ok;
}

KanjiCode Detect(const std::string& bytes) {
    TxLineList lines;
    TxMemoryByteSource source(bytes.data(), bytes.size());
    KanjiCode code = TxDocumentLoader::Load(lines, source, kKanjiCodeAuto).code;
    return code == kKanjiCodeUtf8 ? kKanjiCodeUtf8N : code;
}

// nkf's guess for every file, in order: one run for each few hundred of them.
std::vector<std::string> NkfGuesses(const std::vector<std::string>& files) {
    std::vector<std::string> guesses;
    for (std::size_t first = 0; first < files.size(); first += 400) {
        std::string command = "nkf --guess";
        for (std::size_t i = first; i < files.size() && i < first + 400; ++i) command += " " + files[i];
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return guesses;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            const std::size_t colon = text.rfind(": ");
            std::string guess = colon == std::string::npos ? text : text.substr(colon + 2);
            guess = guess.substr(0, guess.find_first_of(" \r\n("));
            guesses.push_back(guess);
        }
        pclose(pipe);
    }
    return guesses;
}

}  // namespace

int main() {
    std::vector<std::string> translations;
    if (DIR* dir = opendir(kCatalogues)) {
        std::set<std::string> names;
        while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
        closedir(dir);
        for (const std::string& name : names)
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".mo") == 0)
                AddTranslations(std::string(kCatalogues) + "/" + name, translations);
    }
    if (translations.empty()) {
        std::printf("no catalogues in %s\n", kCatalogues);
        return 1;
    }
    char folder[] = "/tmp/velin-detect-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::printf("%zu translations; %zu samples per length\n", translations.size(), kSamplesPerLength);
    std::printf("%6s %-12s %9s %9s\n", "bytes", "code", "VelinPad", "nkf");
    bool behind = false;
    for (std::size_t limit : {16u, 24u, 32u, 48u, 64u}) {
        // Every k-th translation with Japanese in it, so that the samples spread over the catalogues.
        std::vector<std::string> samples;
        const std::size_t step = translations.size() / (kSamplesPerLength * 2) + 1;
        for (std::size_t i = 0; i < translations.size() && samples.size() < kSamplesPerLength; i += step) {
            std::string sample = Cut(translations[i], limit);
            std::string sjis;
            if (HasHighByte(sample) && Convert(sample, "CP932", sjis)) samples.push_back(sample);
        }
        for (const Code& code : kCodes) {
            std::vector<std::string> files;
            int ours = 0, total = 0;
            for (const std::string& sample : samples) {
                std::string bytes;
                if (!Convert(sample, code.iconvName, bytes)) continue;
                ++total;
                if (Detect(bytes) == code.kanji) ++ours;
                files.push_back(std::string(folder) + "/" + std::to_string(files.size()));
                std::ofstream(files.back(), std::ios::binary) << bytes;
            }
            const std::vector<std::string> guesses = NkfGuesses(files);
            int theirs = 0;
            for (const std::string& guess : guesses) {
                if (guess == code.nkfName || (code.kanji == kKanjiCodeSjis && guess == "CP932")) ++theirs;
            }
            for (const std::string& file : files) unlink(file.c_str());
            std::printf("%6zu %-12s %4d/%-4d %4d/%-4d%s\n", limit, code.iconvName, ours, total, theirs, total,
                        ours < theirs ? "  behind nkf" : "");
            behind = behind || ours < theirs;
        }
    }
    rmdir(folder);
    return behind ? 2 : 0;
}
