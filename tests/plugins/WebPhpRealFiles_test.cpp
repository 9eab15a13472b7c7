// The PHP and JSP page scanners over real code that Debian packages install, as it is and
// converted to code page 932: every line keeps the scanner rules, JSP pages end outside their
// Java blocks and "<%-- --%>" comments, and natively the PHP blocks, comments, strings and
// numbers are held byte by byte against PHP's own tokenizer (php-cli).
#include "tests/support/PeerExtents.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace scan_test;
namespace fs = std::filesystem;

constexpr int kPhpFirstState = 640;
constexpr int kJavaFirstState = 512;
constexpr int kRangeSize = 128;

bool InRange(int state, int first) { return state >= first && state < first + kRangeSize; }

// One token of a file walk with the state it began in.
struct FileToken {
    std::size_t start;  // offsets in the file
    std::size_t textStart;
    std::size_t end;
    int tokenClass;
    int stateBefore;
    int stateAfter;
};

struct FileScan {
    std::vector<FileToken> tokens;
    std::vector<std::size_t> lineStarts;
    int endState = kFirstLineState;
};

// Scans a file in one walk the way the program does; every line must keep the scanner rules.
FileScan ScanFile(const char* id, const std::string& what, const std::string& bytes) {
    FileScan result;
    ScannerPtr scanner = CreateScanner({"lx_web", id});
    EXPECT_TRUE(scanner) << id;
    if (!scanner) return result;
    ScanWalk walk;
    std::size_t lineStart = 0;
    for (const std::string& line : SplitLines(bytes)) {
        result.lineStarts.push_back(lineStart);
        int before = walk.state;
        LineScan scan = ScanLine(*scanner, line, walk);
        EXPECT_TRUE(scan.faults.empty()) << what << " line " << result.lineStarts.size() << ": "
                                         << (scan.faults.empty() ? "" : scan.faults.front());
        for (const Token& token : scan.tokens) {
            result.tokens.push_back({lineStart + token.start, lineStart + token.textStart, lineStart + token.end,
                                     token.tokenClass, before, token.stateAfter});
            before = token.stateAfter;
        }
        std::size_t newline = bytes.find('\n', lineStart);
        lineStart = newline == std::string::npos ? bytes.size() : newline + 1;
    }
    result.endState = walk.state;
    return result;
}

#ifndef _WIN32
// PHP against php-cli's token_get_all.

// What a byte is, for the comparison: 'H' outside PHP blocks, and inside them 'C' comment,
// 'S' string (here-document bodies included), 'N' number, '.' anything else. 'I' (inside) is
// every kind but 'H'.
const char kKinds[] = {'I', 'C', 'S', 'N'};

bool IsKind(char byteKind, char kind) { return kind == 'I' ? byteKind != 'H' : byteKind == kind; }

std::string KindName(char kind) {
    switch (kind) {
    case 'H': return "outside PHP blocks";
    case 'I': return "inside PHP blocks";
    case 'C': return "comment";
    case 'S': return "string";
    case 'N': return "number";
    default: return "other code";
    }
}

std::string OurKinds(const std::string& bytes, const FileScan& scan) {
    std::string kinds(bytes.size(), '.');
    for (const FileToken& token : scan.tokens) {
        bool inside = InRange(token.stateBefore, kPhpFirstState) || InRange(token.stateAfter, kPhpFirstState);
        char kind = !inside                                                              ? 'H'
                    : token.tokenClass == FgComment                                       ? 'C'
                    : token.tokenClass == FgString || token.tokenClass == FgCharacter     ? 'S'
                    : token.tokenClass == FgNumber                                        ? 'N'
                                                                                          : '.';
        std::fill(kinds.begin() + token.start, kinds.begin() + token.textStart, inside ? '.' : 'H');
        std::fill(kinds.begin() + token.textStart, kinds.begin() + token.end, kind);
    }
    return kinds;
}

bool HavePhp() {
    static const bool have = std::system("php -r 'exit(function_exists(\"token_get_all\") ? 0 : 1);' >/dev/null 2>&1") == 0;
    return have;
}

std::string PeerScript() { return std::string(VELIN_TEST_DATA_DIR) + "/web/php_token_extents.php"; }

// The tokenizer's kinds per byte of each file, in one run of php; empty when it failed.
std::vector<std::string> PeerKinds(const std::vector<std::string>& files, const std::vector<std::string>& contents) {
    peer::PeerKindsOptions options;
    options.ignoredKinds = "T";  // open and close tags are inside, like other code
    return peer::ReadPeerKinds("php " + PeerScript(), files, contents, options);
}

struct Comparison {
    std::map<char, peer::Agreement> agreement;
    std::size_t files = 0, bytes = 0;
};

// Adds one file's bytes to the comparison and lists its disagreeing runs (blanks and line breaks
// are not compared) with their line in the report.
void Compare(const std::string& file, const std::string& bytes, const std::string& ours, const std::string& peer,
             const FileScan& scan, Comparison& comparison, std::ostream& report) {
    ++comparison.files;
    comparison.bytes += bytes.size();
    std::size_t runStart = std::string::npos;
    int runsListed = 0;
    auto listRun = [&](std::size_t from, std::size_t to) {
        if (++runsListed > 20) return;
        std::size_t line = std::upper_bound(scan.lineStarts.begin(), scan.lineStarts.end(), from) -
                           scan.lineStarts.begin();
        std::size_t lineStart = scan.lineStarts[line - 1];
        std::size_t lineEnd = bytes.find('\n', lineStart);
        std::string text = bytes.substr(lineStart, std::min<std::size_t>(lineEnd - lineStart, 120));
        report << file << ':' << line << ": ours " << KindName(ours[from]) << ", php " << KindName(peer[from])
               << ", " << to - from << " bytes: " << text << '\n';
    };
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        bool compared = i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r' &&
                        !scanner_text::IsBlank(static_cast<unsigned char>(bytes[i]));
        bool differs = compared && ours[i] != peer[i];
        bool sameRun = runStart != std::string::npos && differs && ours[i] == ours[runStart] && peer[i] == peer[runStart];
        if (runStart != std::string::npos && !sameRun && (compared || i == bytes.size())) {
            listRun(runStart, i);
            runStart = std::string::npos;
        }
        if (differs && runStart == std::string::npos) runStart = i;
        if (!compared) continue;
        for (char kind : kKinds) {
            bool a = IsKind(ours[i], kind), b = IsKind(peer[i], kind);
            comparison.agreement[kind].both += a && b;
            comparison.agreement[kind].either += a || b;
        }
    }
}

#endif

// A few hundred files of the PHP library code of php-symfony, phpunit and their kin: every fourth
// by path, and every one that code page 932 changes.
struct PhpFile {
    std::string path;
    std::string raw;
    std::string sjis;  // empty when the copy in code page 932 is the same bytes
};

const std::vector<PhpFile>& PhpLibraryFiles() {
    static const std::vector<PhpFile> files = [] {
        std::vector<PhpFile> chosen;
        std::vector<std::string> paths = peer::FilesUnder(peer::kHostRoot + "/usr/share/php", {".php", ".tpl"});
        for (std::size_t i = 0; i < paths.size(); ++i) {
            PhpFile file{paths[i], {}, {}};
            if (!ReadFileBytes(file.path, file.raw)) continue;
            std::string sjis = peer::ToCodePage932(file.raw);
            if (sjis != file.raw) file.sjis = std::move(sjis);
            if (i % 4 == 0 || !file.sjis.empty()) chosen.push_back(std::move(file));
        }
        return chosen;
    }();
    return files;
}

// The bytes a case scans of a file, or null when the case skips it.
const std::string* CaseBytes(const PhpFile& file, bool codePage932) {
    if (!codePage932) return &file.raw;
    return file.sjis.empty() ? nullptr : &file.sjis;
}

struct PhpCase {
    const char* name;
    bool codePage932;  // only the files that code page 932 changes
    // Floors a little under what was measured, per kind.
    double inside, comment, string, number;
};

void PrintTo(const PhpCase& c, std::ostream* out) { *out << c.name; }

class WebPhpRealFilesTest : public ::testing::TestWithParam<PhpCase> {};

TEST_P(WebPhpRealFilesTest, ScannerKeepsItsRules) {
    const std::vector<PhpFile>& files = PhpLibraryFiles();
    if (files.empty()) GTEST_SKIP() << "no PHP library code on this machine";
    std::size_t filesScanned = 0, bytesScanned = 0;
    for (const PhpFile& file : files) {
        const std::string* bytes = CaseBytes(file, GetParam().codePage932);
        if (!bytes) continue;
        ScanFile("PHP", file.path, *bytes);
        ++filesScanned;
        bytesScanned += bytes->size();
        if (HasFailure()) return;
    }
    std::printf("PHP library code (%s): %zu files, %zu bytes scanned\n", GetParam().name, filesScanned, bytesScanned);
}

TEST_P(WebPhpRealFilesTest, AgreesWithPhpsTokenizer) {
#ifdef _WIN32
    GTEST_SKIP() << "php-cli is a Linux program; the comparison runs in the native build";
#else
    const PhpCase& c = GetParam();
    if (!HavePhp()) GTEST_SKIP() << "php-cli is not installed";
    std::vector<std::string> paths, contents, scanned;  // scanned: what php reads, the file or its copy
    fs::path copies = fs::path(VELIN_BUILD_DIR) / "php-cp932";
    if (c.codePage932) fs::create_directories(copies);
    for (const PhpFile& file : PhpLibraryFiles()) {
        const std::string* bytes = CaseBytes(file, c.codePage932);
        if (!bytes) continue;
        paths.push_back(file.path);
        contents.push_back(*bytes);
        scanned.push_back(file.path);
        if (!c.codePage932) continue;
        scanned.back() = (copies / (std::to_string(scanned.size()) + ".php")).string();
        WriteFileBytes(scanned.back(), *bytes);
    }
    if (paths.empty()) GTEST_SKIP() << "no PHP library code on this machine";
    std::vector<std::string> peer = PeerKinds(scanned, contents);
    ASSERT_EQ(peer.size(), paths.size()) << "the tokenizer script failed: php " << PeerScript();
    std::ofstream report(std::string(VELIN_BUILD_DIR) + "/php-tokenizer-" + c.name + ".txt", std::ios::binary);
    Comparison comparison;
    for (std::size_t f = 0; f < paths.size(); ++f) {
        FileScan scan = ScanFile("PHP", paths[f], contents[f]);
        Compare(paths[f], contents[f], OurKinds(contents[f], scan), peer[f], scan, comparison, report);
    }
    if (c.codePage932) fs::remove_all(copies);
    std::printf("PHP library code (%s) against token_get_all: %zu files, %.1f MB; bytes both / either:", c.name,
                comparison.files, comparison.bytes / 1e6);
    for (char kind : kKinds) std::printf(" %s %.4f", KindName(kind).c_str(), comparison.agreement[kind].Ratio());
    std::printf("\n");
    for (char kind : kKinds) RecordProperty(KindName(kind), std::to_string(comparison.agreement[kind].Ratio()));
    EXPECT_GT(comparison.agreement['I'].Ratio(), c.inside);
    EXPECT_GT(comparison.agreement['C'].Ratio(), c.comment);
    EXPECT_GT(comparison.agreement['S'].Ratio(), c.string);
    EXPECT_GT(comparison.agreement['N'].Ratio(), c.number);
#endif
}

const PhpCase kPhpCases[] = {
    {"raw", false, 0.99, 0.99, 0.93, 0.98},
    {"cp932", true, 0.99, 0.99, 0.92, 0.93},
};

INSTANTIATE_TEST_SUITE_P(Debian, WebPhpRealFilesTest, ::testing::ValuesIn(kPhpCases),
                         [](const ::testing::TestParamInfo<PhpCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// JSP pages of tomcat10-examples. No JSP tokenizer exists in Debian to compare with, so the pages
// are held to what they show themselves: each Java block and "<%-- --%>" comment they open closes.

struct JspCase {
    const char* name;
    bool codePage932;
};

void PrintTo(const JspCase& c, std::ostream* out) { *out << c.name; }

class WebJspRealFilesTest : public ::testing::TestWithParam<JspCase> {};

TEST_P(WebJspRealFilesTest, PagesKeepTheRulesAndCloseTheirBlocks) {
    std::vector<std::string> files =
        peer::FilesUnder(peer::kHostRoot + "/usr/share/tomcat10-examples", {".jsp", ".jspf", ".jspx", ".tag"});
    if (files.empty()) GTEST_SKIP() << "tomcat10-examples is not installed";
    std::size_t blocks = 0, comments = 0, bytesScanned = 0;
    for (const std::string& file : files) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(file, bytes)) << file;
        if (GetParam().codePage932) bytes = peer::ToCodePage932(bytes);
        bytesScanned += bytes.size();
        FileScan scan = ScanFile("JSP", file, bytes);
        int opened = 0, closed = 0;
        for (const FileToken& token : scan.tokens) {
            bool before = InRange(token.stateBefore, kJavaFirstState), after = InRange(token.stateAfter, kJavaFirstState);
            opened += !before && after;
            closed += before && !after;
            comments += !before && after && token.tokenClass == FgComment;
        }
        blocks += opened;
        EXPECT_EQ(opened, closed) << file;
        EXPECT_FALSE(InRange(scan.endState, kJavaFirstState)) << file << " ends in state " << scan.endState;
    }
    std::printf("tomcat10-examples (%s): %zu pages, %zu bytes, %zu Java blocks and page comments, %zu of them "
                "comments, each closed\n",
                GetParam().name, files.size(), bytesScanned, blocks, comments);
}

const JspCase kJspCases[] = {{"raw", false}, {"cp932", true}};

INSTANTIATE_TEST_SUITE_P(Debian, WebJspRealFilesTest, ::testing::ValuesIn(kJspCases),
                         [](const ::testing::TestParamInfo<JspCase>& info) { return info.param.name; });

}  // namespace
