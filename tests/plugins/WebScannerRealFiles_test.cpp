// The web scanners over the HTML pages, scripts and style sheets that Debian packages install,
// as they are and converted to code page 932: every line keeps the scanner rules, and the
// comment and string extents agree loosely with Pygments' lexers where python3-pygments is
// installed. Native only.
#ifndef _WIN32
#include "tests/support/PeerExtents.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

using namespace scan_test;
namespace fs = std::filesystem;

// One row is the parameter of both tests: roots and extensions choose the files, scanner picks our
// side and lexer the other. The name also becomes the end of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Corpus {
    const char* name;
    const char* scanner;  // lx_web id
    const char* lexer;    // the Pygments lexer of the peer script
    std::vector<const char*> extensions;
    std::vector<const char*> roots;
    std::uintmax_t budget;  // bytes of files taken, smallest first, to keep the test quick
};

const Corpus kCorpora[] = {
    {"html", "HTML40", "html", {".html", ".htm"}, {"/usr/share/doc"}, 1 << 20},
    {"javascript", "JavaScript", "js", {".js"}, {"/usr/share/javascript", "/usr/share/gitweb"}, 1 << 20},
    {"css", "CSS", "css", {".css"}, {"/usr/share/doc", "/usr/share/javascript", "/usr/share/gitweb"}, 1 << 20},
};

// Files of the corpus, smallest first, up to a total size that keeps the test quick.
std::vector<std::string> Files(const Corpus& corpus, std::uintmax_t budget) {
    // The size comes first in the pair, so the plain sort below orders by size and then by path.
    std::vector<std::pair<std::uintmax_t, std::string>> found;
    for (const char* root : corpus.roots) {
        std::error_code error;
        // With an error code the constructor does not throw for a missing root. The loop is then
        // skipped, and a machine without these packages yields an empty list, on which the tests
        // skip.
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            // The comparison is case-sensitive, so a file ending in ".HTML" is not taken.
            bool wanted = std::find_if(corpus.extensions.begin(), corpus.extensions.end(),
                                       [&](const char* e) { return extension == e; }) != corpus.extensions.end();
            std::error_code sizeError;
            if (wanted && it->is_regular_file(sizeError)) found.emplace_back(it->file_size(sizeError), it->path());
        }
    }
    std::sort(found.begin(), found.end());
    // unique drops only neighbours, so it relies on the sort. It matters when roots overlap and
    // the same path is found twice.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> files;
    std::uintmax_t total = 0;
    for (const auto& entry : found) {
        // A file that lands exactly on the budget is still taken. With a budget of 100 and sizes
        // 30, 40 and 50, the first two make 70 and the third is left out, as it would make 120.
        if (total + entry.first > budget) continue;
        total += entry.first;
        files.push_back(entry.second);
    }
    return files;
}

// Scans a file in one walk; every line must keep the rules. Fills a kind per byte: 'C' comment,
// 'S' string, '.' other, '\n' for line breaks.
void ScanFile(const Corpus& corpus, const std::string& file, const std::string& bytes, std::string* kinds) {
    // Each call has its own scanner and walk, so nothing carries over from another file or from
    // the other encoding. Within the file the walk takes the state from line to line.
    ScannerPtr scanner = CreateScanner({"lx_web", corpus.scanner});
    ASSERT_TRUE(scanner);
    ScanWalk walk;
    std::size_t lineStart = 0;
    // Tokens overwrite their own bytes below. What no token covers, line ends included, keeps
    // '\n', and the comparison passes over it.
    if (kinds) kinds->assign(bytes.size(), '\n');
    for (const std::string& line : SplitLines(bytes)) {
        LineScan scan = ScanLine(*scanner, line, walk);
        ASSERT_TRUE(scan.faults.empty()) << file << " at byte " << lineStart << ": " << scan.faults.front();
        if (kinds) {
            for (const Token& token : scan.tokens) {
                int c = token.tokenClass;
                char kind = (c == FgComment || (c >= 50 && c <= 54)) ? 'C'
                            : (c == FgString || c == FgCharacter || c == FgHTMLURL || (c >= 55 && c <= 59)) ? 'S'
                                                                                                           : '.';
                // Token offsets count from the start of the line, so lineStart turns them into
                // file offsets. The part before textStart is '.', even in front of a comment or
                // string.
                std::fill(kinds->begin() + lineStart + token.start, kinds->begin() + lineStart + token.textStart, '.');
                std::fill(kinds->begin() + lineStart + token.textStart, kinds->begin() + lineStart + token.end, kind);
            }
        }
        // The next offset is looked up in the bytes, not summed from line lengths, so it does not
        // depend on what SplitLines leaves off a line's end.
        std::size_t newline = bytes.find('\n', lineStart);
        lineStart = newline == std::string::npos ? bytes.size() : newline + 1;
    }
}

bool HavePygments() {
    // The static runs the command once per process, and exit code 0 means that the import worked.
    static const bool have = std::system("python3 -c 'import pygments' >/dev/null 2>&1") == 0;
    return have;
}

// Pygments' kinds per byte of each file, the same way; empty when the peer did not run.
std::vector<std::string> PeerKinds(const Corpus& corpus, const std::vector<std::string>& files,
                                   const std::vector<std::string>& contents) {
    std::string script = std::string(VELIN_TEST_DATA_DIR) + "/web/pygments_extents.py ";
    return peer::ReadPeerKinds("python3 " + script + corpus.lexer, files, contents);
}

class WebScannerRealFilesTest : public ::testing::TestWithParam<Corpus> {};

TEST_P(WebScannerRealFilesTest, RawAndCodePage932) {
    const Corpus& corpus = GetParam();
    std::vector<std::string> files = Files(corpus, corpus.budget);
    if (files.empty()) GTEST_SKIP() << "no " << corpus.name << " files on this machine";
    std::size_t bytesScanned = 0;
    for (const std::string& file : files) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(file, bytes));
        ScanFile(corpus, file, bytes, nullptr);
        // In code page 932 the second byte of a character can equal an ASCII code: 表 is 0x95 0x5C
        // and ends in the code of the backslash. This pass puts such bytes before the scanner.
        ScanFile(corpus, file, peer::ToCodePage932(bytes), nullptr);
        bytesScanned += bytes.size();
        // A failed ASSERT in ScanFile returns only from ScanFile, so the loop has to stop here
        // itself.
        if (HasFatalFailure()) return;
    }
    std::printf("%s: %zu files, %zu bytes scanned raw and in code page 932\n", corpus.name, files.size(), bytesScanned);
}

TEST_P(WebScannerRealFilesTest, CommentAndStringExtentsAgreeWithPygments) {
    const Corpus& corpus = GetParam();
    if (!HavePygments()) GTEST_SKIP() << "python3-pygments is not installed";
    std::vector<std::string> files = Files(corpus, corpus.budget / 2);
    if (files.empty()) GTEST_SKIP() << "no " << corpus.name << " files on this machine";
    std::vector<std::string> contents(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) ASSERT_TRUE(ReadFileBytes(files[f], contents[f]));
    std::vector<std::string> peer = PeerKinds(corpus, files, contents);
    // This must come before peer[f] is used, since a peer that did not run gives an empty vector.
    ASSERT_EQ(peer.size(), files.size()) << "the Pygments script failed";
    std::map<char, peer::Agreement> agreement;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string& bytes = contents[f];
        std::string ours;
        ScanFile(corpus, files[f], bytes, &ours);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (ours[i] == '\n' || scanner_text::IsBlank(static_cast<unsigned char>(bytes[i]))) continue;
            for (char kind : {'C', 'S'}) {
                // Each kind is counted on its own. If we call bytes 0 to 9 a comment and Pygments
                // calls bytes 2 to 11 one, both grows by 8 and either by 12.
                bool a = ours[i] == kind, b = peer[f][i] == kind;
                agreement[kind].both += a && b;
                agreement[kind].either += a || b;
            }
        }
    }
    double comments = agreement['C'].Ratio(), strings = agreement['S'].Ratio();
    std::printf("%s: %zu files; bytes both call comment / either calls comment %.3f, strings %.3f\n", corpus.name,
                files.size(), comments, strings);
    RecordProperty("comment_agreement", std::to_string(comments));
    RecordProperty("string_agreement", std::to_string(strings));
    // The limits apply to the bytes of all files together, so one file with poor agreement need
    // not fail the test.
    EXPECT_GT(comments, 0.8);
    EXPECT_GT(strings, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Debian, WebScannerRealFilesTest, ::testing::ValuesIn(kCorpora),
                         [](const ::testing::TestParamInfo<Corpus>& info) { return info.param.name; });

}  // namespace
#endif
