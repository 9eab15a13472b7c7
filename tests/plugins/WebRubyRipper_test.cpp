// The eRuby page scanner over Ruby's own files: the ERB templates that Ruby ships, as they are
// and in code page 932, keep the scanner rules; natively, Ruby library sources wrapped as one
// "<% %>" block are held byte by byte against Ruby's own lexer (Ripper) for comments, strings,
// regular expressions and numbers.
#include "tests/support/PeerExtents.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

const std::string kRubyLibrary = "/usr/lib/ruby";

struct FileToken {
    std::size_t textStart;  // offsets in the file
    std::size_t end;
    int tokenClass;
};

// Scans a file in one walk the way the program does; every line must keep the scanner rules.
std::vector<FileToken> ScanFile(const std::string& what, const std::string& bytes) {
    std::vector<FileToken> tokens;
    ScannerPtr scanner = CreateScanner({"lx_web", "eRuby"});
    EXPECT_TRUE(scanner);
    if (!scanner) return tokens;
    ScanWalk walk;
    walk.depth = kPainterDepth;
    std::size_t lineStart = 0;
    std::size_t lineNumber = 0;
    for (const std::string& line : SplitLines(bytes)) {
        ++lineNumber;
        LineScan scan = ScanLine(*scanner, line, walk);
        EXPECT_TRUE(scan.faults.empty()) << what << " line " << lineNumber << ": "
                                         << (scan.faults.empty() ? "" : scan.faults.front());
        for (const Token& token : scan.tokens)
            tokens.push_back({lineStart + token.textStart, lineStart + token.end, token.tokenClass});
        std::size_t newline = bytes.find('\n', lineStart);
        lineStart = newline == std::string::npos ? bytes.size() : newline + 1;
    }
    return tokens;
}

TEST(WebERubyRealFiles, RubyTemplatesRawAndInCodePage932KeepTheScannerRules) {
    std::vector<std::string> paths = peer::FilesUnder(peer::kHostRoot + kRubyLibrary, {".rhtml", ".erb"});
    if (paths.empty()) GTEST_SKIP() << "no ERB templates under " << kRubyLibrary << " (tools/setup-debian installs ruby)";
    std::size_t converted = 0;
    for (const std::string& path : paths) {
        std::string raw;
        ASSERT_TRUE(ReadFileBytes(path, raw)) << path;
        ScanFile(path, raw);
        std::string sjis = peer::ToCodePage932(raw);
        if (sjis == raw) continue;
        ++converted;
        ScanFile(path + " (code page 932)", sjis);
    }
    std::printf("%zu ERB templates, %zu of them changed by code page 932\n", paths.size(), converted);
}

#ifndef _WIN32

// What a byte is for the comparison: 'C' comment, 'S' string, 'R' regular expression, 'N' number,
// '.' anything else.
const char kKinds[] = {'C', 'S', 'R', 'N'};

std::string KindName(char kind) {
    switch (kind) {
    case 'C': return "comment";
    case 'S': return "string";
    case 'R': return "regular expression";
    case 'N': return "number";
    default: return "other code";
    }
}

char KindOfClass(int tokenClass) {
    switch (tokenClass) {
    case FgComment: return 'C';
    case FgString:
    case FgCharacter: return 'S';
    case FgRegularExpression: return 'R';
    case FgNumber: return 'N';
    default: return '.';
    }
}

// The block around a library file: its first line opens it, its last closes it.
const std::string kOpen = "<%\n";
const std::string kClose = "\n%>\n";

std::string OurKinds(const std::string& source, const std::vector<FileToken>& tokens) {
    std::string kinds(source.size(), '.');
    for (const FileToken& token : tokens) {
        for (std::size_t i = token.textStart; i < token.end; ++i)
            if (i >= kOpen.size() && i - kOpen.size() < source.size()) kinds[i - kOpen.size()] = KindOfClass(token.tokenClass);
    }
    return kinds;
}

bool HaveRuby() {
    static const bool have = std::system("ruby -rripper -e 'exit 0' >/dev/null 2>&1") == 0;
    return have;
}

std::vector<std::string> PeerKinds(const std::vector<std::string>& files, const std::vector<std::string>& contents) {
    std::string script = std::string(VELIN_TEST_DATA_DIR) + "/web/ruby_ripper_extents.rb";
    return peer::ReadPeerKinds("ruby " + script, files, contents);
}

// A few hundred library sources: every third by path, leaving out those whose text would end the
// block ("%>") or that carry data after "__END__".
void LibrarySources(std::vector<std::string>& paths, std::vector<std::string>& contents) {
    std::vector<std::string> all = peer::FilesUnder(kRubyLibrary + "/3.1.0", {".rb"});
    for (std::size_t i = 0; i < all.size(); i += 3) {
        std::string bytes;
        if (!ReadFileBytes(all[i], bytes)) continue;
        if (bytes.find("%>") != std::string::npos || bytes.find("\n__END__") != std::string::npos) continue;
        paths.push_back(all[i]);
        contents.push_back(std::move(bytes));
    }
}

TEST(WebERubyRealFiles, RubyLibraryAgreesWithRipper) {
    if (!HaveRuby()) GTEST_SKIP() << "ruby with ripper is not installed (tools/setup-debian installs it)";
    std::vector<std::string> paths, contents;
    LibrarySources(paths, contents);
    ASSERT_GT(paths.size(), 100u);
    std::vector<std::string> peer = PeerKinds(paths, contents);
    ASSERT_EQ(peer.size(), contents.size()) << "ruby failed";
    std::map<char, peer::Agreement> agreement;
    std::map<std::pair<char, char>, std::size_t> confusions;
    std::ostringstream samples;
    std::size_t bytes = 0, same = 0, compared = 0;
    for (std::size_t f = 0; f < paths.size(); ++f) {
        const std::string& source = contents[f];
        std::string ours = OurKinds(source, ScanFile(paths[f], kOpen + source + kClose));
        bytes += source.size();
        int listed = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (scanner_text::IsBlank(static_cast<unsigned char>(source[i]))) continue;
            ++compared;
            char a = ours[i], b = peer[f][i];
            same += a == b;
            if (a != b) {
                std::size_t& seen = confusions[{a, b}];
                if (seen++ < 3 && listed++ == 0) {
                    std::size_t lineStart = source.rfind('\n', i);
                    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
                    std::size_t lineEnd = source.find('\n', i);
                    samples << "  " << paths[f] << ": ours " << KindName(a) << ", Ripper " << KindName(b) << ": "
                            << source.substr(lineStart, std::min<std::size_t>(lineEnd - lineStart, 100)) << '\n';
                }
            }
            for (char kind : kKinds) {
                agreement[kind].both += a == kind && b == kind;
                agreement[kind].either += a == kind || b == kind;
            }
        }
    }
    double overall = compared ? static_cast<double>(same) / compared : 1.0;
    std::printf("%zu Ruby files, %zu bytes, %zu compared: %.2f%% of the bytes agree\n", paths.size(), bytes,
                compared, 100.0 * overall);
    for (char kind : kKinds)
        std::printf("  %s: %.2f%% (%zu bytes either side)\n", KindName(kind).c_str(), 100.0 * agreement[kind].Ratio(),
                    agreement[kind].either);
    for (const auto& [pair, count] : confusions)
        if (count > 200)
            std::printf("  ours %s, Ripper %s: %zu bytes\n", KindName(pair.first).c_str(), KindName(pair.second).c_str(),
                        count);
    std::printf("the first disagreements of each pair of kinds:\n%s", samples.str().c_str());
    // Floors a little under what was measured; strings and regular expressions lose most where a
    // literal spans lines (multi-line "/x" expressions, nested "%r{}" braces) or a here-document
    // opener is followed by more code on its line.
    EXPECT_GE(overall, 0.93);
    EXPECT_GE(agreement['C'].Ratio(), 0.98);
    EXPECT_GE(agreement['S'].Ratio(), 0.65);
    EXPECT_GE(agreement['R'].Ratio(), 0.25);
    EXPECT_GE(agreement['N'].Ratio(), 0.50);
}

#else

TEST(WebERubyRealFiles, RubyLibraryAgreesWithRipper) { GTEST_SKIP() << "Ruby's lexer runs only in the native build"; }

#endif

}  // namespace
