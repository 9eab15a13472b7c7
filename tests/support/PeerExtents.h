// What the scanner tests over real files share: listing a package's files, their code page 932
// form, and the byte extents that a peer program (a language's own tokenizer) prints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace peer {

// Prefix that reaches the host's files: Wine's drive under Windows, nothing natively.
extern const std::string kHostRoot;

// The regular files under root whose extension is one of extensions, sorted by path.
std::vector<std::string> FilesUnder(const std::string& root, const std::vector<std::string>& extensions);

// The code page 932 form of UTF-8 text; what has no form becomes '?'.
std::string ToCodePage932(const std::string& utf8);

struct PeerKindsOptions {
    char filler = '.';              // the kind of a byte no extent covers
    const char* ignoredKinds = "";  // extents of these kinds are skipped
    char lineBreak = 0;             // when set, each '\n' byte has this kind and no extent covers it
};

// Runs command with the files as quoted arguments. The peer prints, per file, a line "F index"
// and then one line "KIND start end" per extent. Returns a kind per byte of each of contents,
// or nothing when the peer could not run or failed.
std::vector<std::string> ReadPeerKinds(const std::string& command, const std::vector<std::string>& files,
                                       const std::vector<std::string>& contents,
                                       const PeerKindsOptions& options = PeerKindsOptions());

// Bytes that both sides give one kind, against bytes that either side does.
struct Agreement {
    std::size_t both = 0, either = 0;
    double Ratio() const { return either ? static_cast<double>(both) / either : 1.0; }
};

}  // namespace peer
