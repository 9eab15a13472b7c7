// Files, code page 932 copies and peer extents for the real-file scanner tests.
#include "tests/support/PeerExtents.h"

#include "base/CodePage932.h"
#include "document/kanji/KanjiUnicode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace peer {

namespace fs = std::filesystem;

#ifdef _WIN32
// The test programs of a Windows build run under Wine, where drive Z: maps the host's root folder.
const std::string kHostRoot = "Z:";
#else
const std::string kHostRoot;
#endif

std::vector<std::string> FilesUnder(const std::string& root, const std::vector<std::string>& extensions) {
    std::vector<std::string> files;
    std::error_code error;
    // The error code overloads do not throw: a root that cannot be opened sets error, the loop
    // never runs and the list stays empty.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        // A separate code keeps a file whose type cannot be read from ending the walk, which stops
        // as soon as error is set.
        std::error_code typeError;
        std::string extension = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end() &&
            it->is_regular_file(typeError))
            files.push_back(it->path().generic_string());
    }
    // Directory iteration has no defined order, so sorting makes runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ToCodePage932(const std::string& utf8) {
    // The call gets no capacity, so the buffer is made twice the input's size beforehand and cut
    // to the returned length afterwards.
    std::string sjis(utf8.size() * 2, '\0');
    cp932::ConversionReport report;
    sjis.resize(kanji::Utf8ToAnsi(utf8.data(), utf8.size(), &sjis[0], report));
    return sjis;
}

std::vector<std::string> ReadPeerKinds(const std::string& command, const std::vector<std::string>& files,
                                       const std::vector<std::string>& contents, const PeerKindsOptions& options) {
    std::string line = command;
    for (const std::string& file : files) line += " '" + file + "'";
    line += " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::string> kinds;
    for (const std::string& bytes : contents) {
        // Each kinds string is as long as its contents, so one byte offset indexes both.
        kinds.emplace_back(bytes.size(), options.filler);
        if (!options.lineBreak) continue;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') kinds.back()[i] = options.lineBreak;
    }
    std::string* current = nullptr;
    char kind;
    unsigned long start, end;
    // The first number is a file index after 'F' and a start offset after any other kind.
    while (std::fscanf(pipe, " %c %lu", &kind, &start) == 2) {
        if (kind == 'F') {
            // After an index beyond contents, extents are still read to stay in step but are
            // painted nowhere.
            current = start < kinds.size() ? &kinds[start] : nullptr;
            continue;
        }
        if (std::fscanf(pipe, " %lu", &end) != 1) break;
        if (std::strchr(options.ignoredKinds, kind)) continue;
        // The end is exclusive and a later extent overwrites an earlier one: "k 2 5" over six
        // filler bytes gives "..kkk.".
        for (unsigned long i = start; current && i < end && i < current->size(); ++i)
            if (!options.lineBreak || (*current)[i] != options.lineBreak) (*current)[i] = kind;
    }
    // A nonzero exit status discards even the extents already read.
    if (pclose(pipe) != 0) return {};
    return kinds;
}

}  // namespace peer
