// How often the load reads real UTF-8 files that are not Japanese as UTF-8, beside `uchardet`
// and `nkf --guess` on the same files in the same run. The files are the ones Debian's
// installed packages bring whose multi-byte characters are all two bytes long (accented names
// in Perl modules' POD, Python sources, copyright and README files; Greek and Cyrillic), which
// read as EUC-JP without an error too. Prints per folder how many each detector read as UTF-8
// (a peer that is not installed reads none), then the files we read otherwise.
#include "document/DocumentLoad.h"
#include "document/LineList.h"
#include "document/kanji/LineReaderInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kFiles = 400;
constexpr std::uintmax_t kMaxBytes = 256 * 1024;

// Strict UTF-8 with at least one multi-byte character, every one of them two bytes long.
bool IsTwoByteUtf8(const std::string& bytes) {
    bool any = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0) return false;
        if (b < 0x80) continue;
        if (b < 0xC2 || b > 0xDF || i + 1 == bytes.size()) return false;
        if ((static_cast<unsigned char>(bytes[++i]) & 0xC0) != 0x80) return false;
        any = true;
    }
    return any;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Perl's and Python's library folders (Python's in each installed version) and the documentation.
std::vector<std::string> Folders() {
    std::vector<std::string> folders = {"/usr/share/perl", "/usr/share/perl5", "/usr/lib/x86_64-linux-gnu/perl",
                                        "/usr/lib/x86_64-linux-gnu/perl5"};
    std::vector<std::string> pythons;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/usr/lib", error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, 7, "python3") == 0 && it->is_directory(error)) pythons.push_back(it->path().string());
    }
    std::sort(pythons.begin(), pythons.end());
    folders.insert(folders.end(), pythons.begin(), pythons.end());
    folders.push_back("/usr/share/doc");
    return folders;
}

struct Sample {
    std::string path;
    std::size_t folder;
};

std::vector<Sample> FindSamples(const std::vector<std::string>& folders) {
    std::vector<Sample> all;
    for (std::size_t f = 0; f < folders.size(); ++f) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folders[f], std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_symlink(error) || !it->is_regular_file(error) || it->file_size(error) > kMaxBytes) continue;
            const std::string path = it->path().string();
            if (path.find_first_of(" \"'\\$`") != std::string::npos) continue;  // kept out of the shell
            if (IsTwoByteUtf8(ReadFile(path))) all.push_back({path, f});
        }
    }
    std::sort(all.begin(), all.end(), [](const Sample& a, const Sample& b) { return a.path < b.path; });
    // Spread over the whole list, so every folder keeps its share.
    std::vector<Sample> chosen;
    for (std::size_t i = 0; i < kFiles && i < all.size(); ++i) chosen.push_back(all[i * all.size() / std::min(kFiles, all.size())]);
    return chosen;
}

bool OursIsUtf8(const std::string& bytes) {
    TxLineList lines;
    TxMemoryByteSource source(bytes.data(), bytes.size());
    const KanjiCode code = TxDocumentLoader::Load(lines, source, kKanjiCodeAuto).code;
    return code == kKanjiCodeUtf8 || code == kKanjiCodeUtf8N;
}

// A peer's answer for every file, in order ("" when the peer is missing): one run per hundred files.
std::vector<std::string> PeerGuesses(const char* command, const std::vector<Sample>& samples) {
    std::vector<std::string> guesses;
    for (std::size_t first = 0; first < samples.size(); first += 100) {
        std::string line = command;
        for (std::size_t i = first; i < samples.size() && i < first + 100; ++i) line += " " + samples[i].path;
        line += " 2>/dev/null";
        std::FILE* pipe = popen(line.c_str(), "r");
        if (!pipe) break;
        char text[1024];
        while (std::fgets(text, sizeof text, pipe)) {
            std::string answer(text);
            const std::size_t colon = answer.rfind(": ");
            if (colon != std::string::npos) answer = answer.substr(colon + 2);
            guesses.push_back(answer.substr(0, answer.find_first_of(" \r\n(")));
        }
        pclose(pipe);
    }
    guesses.resize(samples.size());
    return guesses;
}

bool SaysUtf8(const std::string& guess) { return guess == "UTF-8" || guess == "utf-8"; }

}  // namespace

int main() {
    const std::vector<std::string> folders = Folders();
    const std::vector<Sample> samples = FindSamples(folders);
    if (samples.empty()) {
        std::printf("no two-byte UTF-8 files found\n");
        return 1;
    }
    const std::vector<std::string> uchardet = PeerGuesses("uchardet", samples);
    const std::vector<std::string> nkf = PeerGuesses("nkf --guess", samples);
    const std::size_t count = folders.size();
    std::vector<int> total(count), ours(count), theirs(count), nkfs(count);
    std::vector<std::string> missed;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t f = samples[i].folder;
        ++total[f];
        if (OursIsUtf8(ReadFile(samples[i].path))) ++ours[f]; else missed.push_back(samples[i].path);
        if (SaysUtf8(uchardet[i])) ++theirs[f];
        if (SaysUtf8(nkf[i])) ++nkfs[f];
    }
    std::printf("%zu files read as UTF-8 by\n%-34s %9s %9s %9s\n", samples.size(), "folder", "VelinPad", "uchardet", "nkf");
    int sum[4] = {};
    for (std::size_t f = 0; f < count; ++f) {
        if (total[f] == 0) continue;
        std::printf("%-34s %4d/%-4d %4d/%-4d %4d/%-4d\n", folders[f].c_str(), ours[f], total[f], theirs[f], total[f], nkfs[f], total[f]);
        sum[0] += total[f], sum[1] += ours[f], sum[2] += theirs[f], sum[3] += nkfs[f];
    }
    std::printf("%-34s %4d/%-4d %4d/%-4d %4d/%-4d\n", "all", sum[1], sum[0], sum[2], sum[0], sum[3], sum[0]);
    for (const std::string& path : missed) std::printf("not UTF-8 for us: %s\n", path.c_str());
    return 0;
}
