// The C# and C++ .NET scanners over code no one here wrote: the C# source node-gyp ships (unpacked
// by tools/setup-debian) standalone and as the "<% %>" block of an ASP.NET(CS) page, raw and in
// code page 932, and a few system headers as C++. Every line keeps the scanner rules, the page's
// block colours the source as the standalone scanner does, and natively the comment, string and
// number bytes are held against Pygments' C# and C++ lexers.
#include "tests/support/PeerExtents.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

const std::string kCSharpSource = "/opt/velin-peers/node-gyp/usr/share/nodejs/node-gyp/lib/Find-VisualStudio.cs";
const char* const kHeaders[] = {"/usr/include/stdio.h", "/usr/include/string.h", "/usr/include/stdlib.h",
                                "/usr/include/wchar.h"};

enum Kind : char { kOther = '.', kComment = 'C', kString = 'S', kNumber = 'N', kBreak = '\n' };
// Pygments takes a C# attribute such as [Guid("...")] as one name, its arguments too.
constexpr char kPeerAttribute = 'A';

Kind OfClass(int tokenClass) {
    switch (tokenClass) {
    case FgComment: return kComment;
    case FgString:
    case FgCharacter: return kString;
    case FgNumber: return kNumber;
    default: return kOther;
    }
}

// Scans text in one walk from state; every line must keep the rules. Returns a kind per byte of
// the text and the state after the last line.
std::string Kinds(TextScanner& scanner, const std::string& text, int state, int* endState) {
    std::string kinds(text.size(), kBreak);
    ScanWalk walk;
    walk.state = state;
    std::size_t lineStart = 0;
    for (const std::string& line : SplitLines(text)) {
        LineScan scan = ScanLine(scanner, line, walk);
        EXPECT_TRUE(scan.faults.empty()) << "at byte " << lineStart << ": " << scan.faults.front();
        for (const Token& token : scan.tokens) {
            std::fill(kinds.begin() + lineStart + token.start, kinds.begin() + lineStart + token.textStart, kOther);
            std::fill(kinds.begin() + lineStart + token.textStart, kinds.begin() + lineStart + token.end,
                      OfClass(token.tokenClass));
        }
        std::size_t newline = text.find('\n', lineStart);
        lineStart = newline == std::string::npos ? text.size() : newline + 1;
    }
    if (endState) *endState = walk.state;
    return kinds;
}

bool ReadSource(const std::string& path, std::string& bytes) { return ReadFileBytes(peer::kHostRoot + path, bytes); }

TEST(WebDotNetRealFiles, CSharpSourceStandaloneAndAsAPageBlock) {
    std::string raw;
    if (!ReadSource(kCSharpSource, raw)) GTEST_SKIP() << kCSharpSource << " is absent (tools/setup-debian unpacks it)";
    for (const std::string& text : {raw, peer::ToCodePage932(raw)}) {
        ScannerPtr standalone = CreateScanner({"lx_web", "C#.NET"});
        ScannerPtr page = CreateScanner({"lx_web", "ASP.NET(CS)"});
        ASSERT_TRUE(standalone && page);
        int end = 0;
        std::string alone = Kinds(*standalone, text, 1, &end);
        EXPECT_EQ(end, 1);
        // The page opens the block on a line of its own and closes it on the last.
        const std::string open = "<%\n";
        std::string embedded = Kinds(*page, open + text + "\n%>", 1, &end);
        EXPECT_EQ(end, 1) << "the block did not close";
        EXPECT_EQ(embedded.substr(open.size(), alone.size()), alone);
    }
}

TEST(WebDotNetRealFiles, SystemHeadersAsCpp) {
    std::size_t scanned = 0;
    for (const char* header : kHeaders) {
        std::string raw;
        if (!ReadSource(header, raw)) continue;
        ScannerPtr scanner = CreateScanner({"lx_web", "C++.NET"});
        ASSERT_TRUE(scanner);
        Kinds(*scanner, raw, 1, nullptr);
        Kinds(*scanner, peer::ToCodePage932(raw), 1, nullptr);
        ++scanned;
    }
    if (scanned == 0) GTEST_SKIP() << "no system headers on this machine";
}

// Pygments' kinds per byte of each file, the same way; empty when the peer did not run.
std::vector<std::string> PeerKinds(const char* lexer, const std::vector<std::string>& files,
                                   const std::vector<std::string>& contents) {
    peer::PeerKindsOptions options;
    options.filler = kOther;
    options.lineBreak = kBreak;
    std::string script = std::string(VELIN_TEST_DATA_DIR) + "/web/pygments_dotnet_extents.py ";
    return peer::ReadPeerKinds("python3 " + script + lexer, files, contents, options);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

struct PeerCase {
    const char* name;
    const char* id;
    const char* lexer;
    std::vector<std::string> files;
    std::size_t leastCompared;
    double wanted;  // the least share of compared bytes that must agree, in per cent
};

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

class WebDotNetPygmentsTest : public ::testing::TestWithParam<PeerCase> {};

// Every non-blank byte that either side puts in a comment, string or number is compared.
TEST_P(WebDotNetPygmentsTest, CommentStringAndNumberBytesAgree) {
#ifdef _WIN32
    GTEST_SKIP() << "Pygments is a Linux program; the comparison runs in the native build";
#else
    const PeerCase& c = GetParam();
    if (std::system("python3 -c 'import pygments' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3-pygments is absent";
    std::vector<std::string> files, contents;
    for (const std::string& file : c.files) {
        std::string bytes;
        if (ReadSource(file, bytes)) {
            files.push_back(file);
            contents.push_back(bytes);
        }
    }
    if (files.empty()) GTEST_SKIP() << "none of the files is on this machine";
    std::vector<std::string> peer = PeerKinds(c.lexer, files, contents);
    ASSERT_EQ(peer.size(), files.size()) << "Pygments gave no extents";
    std::size_t compared = 0, agreed = 0, attributes = 0;
    std::map<std::string, std::size_t> differences;  // "peer->ours" with a count
    std::string example;
    for (std::size_t f = 0; f < files.size(); ++f) {
        ScannerPtr scanner = CreateScanner({"lx_web", c.id});
        ASSERT_TRUE(scanner);
        std::string ours = Kinds(*scanner, contents[f], 1, nullptr);
        const std::string& text = contents[f];
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (IsBlank(text[i]) || (ours[i] == kOther && peer[f][i] == kOther)) continue;
            if (peer[f][i] == kPeerAttribute) {
                ++attributes;
                continue;
            }
            ++compared;
            if (ours[i] == peer[f][i]) {
                ++agreed;
                continue;
            }
            ++differences[std::string(1, peer[f][i]) + "->" + ours[i]];
            if (example.empty()) {
                std::size_t from = text.rfind('\n', i) + 1;
                example = files[f] + ": " + text.substr(from, text.find('\n', i) - from);
            }
        }
    }
    double agreement = compared ? 100.0 * agreed / compared : 0;
    std::string summary;
    for (const auto& [kind, count] : differences) summary += " " + kind + ":" + std::to_string(count);
    std::printf("%s vs Pygments: %zu files, %zu bytes compared, %.2f%% agree (%zu bytes of attributes left out); "
                "differences (peer->ours):%s\n",
                c.id, files.size(), compared, agreement, attributes, summary.c_str());
    if (!example.empty()) std::printf("first difference: %s\n", example.c_str());
    EXPECT_GT(compared, c.leastCompared);
    EXPECT_GE(agreement, c.wanted);
#endif
}

const PeerCase kPeerCases[] = {
    {"csharp", "C#.NET", "cs", {kCSharpSource}, 500, 99.0},
    {"cpp", "C++.NET", "cpp", {std::begin(kHeaders), std::end(kHeaders)}, 20000, 99.5},
};

INSTANTIATE_TEST_SUITE_P(Peers, WebDotNetPygmentsTest, ::testing::ValuesIn(kPeerCases),
                         [](const ::testing::TestParamInfo<PeerCase>& info) { return info.param.name; });

}  // namespace
