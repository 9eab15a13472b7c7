// The Perl scanner over the Perl modules Debian installs, as they are and converted to code page
// 932: every line keeps the scanner rules, and the POD and here-document line ranges are written
// to perl5-ranges.txt in the build folder for tools/compare-perl-ppi to hold against PPI. Native only.
#ifndef _WIN32
#include "tests/support/ScannerHarness.h"

#include "document/kanji/KanjiUnicode.h"
#include "plugins/perl5/PerlScanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace scan_test;

struct LineRange {
    const char* kind;  // "pod" or "heredoc"
    std::size_t first;  // line numbers from 1
    std::size_t last;
    bool operator==(const LineRange& other) const {
        return std::strcmp(kind, other.kind) == 0 && first == other.first && last == other.last;
    }
};

bool IsHereDocState(int state) { return state >= kPerlFirstHereDoc && state <= kPerlLastHereDoc; }

// Where POD blocks and here-document bodies (with their terminator lines) lie. A POD line in code
// leaves state 8 or is a lone "=cut"; a here-document body begins on the line after the one that
// entered its state. A range still open at the end runs to the last line.
std::vector<LineRange> Ranges(const std::vector<std::string>& lines, const std::vector<LineScan>& scans) {
    std::vector<LineRange> ranges;
    const char* open = nullptr;
    std::size_t first = 0;
    int before = kFirstLineState;
    for (std::size_t i = 0; i < scans.size(); ++i) {
        const LineScan& scan = scans[i];
        std::size_t number = i + 1;
        if (open) {
            bool closed = !scan.tokens.empty() && scan.tokens[0].closed;
            bool emptyTerminator = scan.tokens.empty() && scan.endState == kPerlCode;
            if (closed || emptyTerminator) {
                ranges.push_back({open, first, number});
                open = nullptr;
            }
        } else if (before <= kPerlCode && !scan.tokens.empty() && scan.tokens[0].tokenClass == FgComment &&
                   lines[i].compare(0, 1, "=") == 0) {
            if (scan.tokens[0].stateAfter == kPerlPod) {
                open = "pod";
                first = number;
            } else {
                ranges.push_back({"pod", number, number});
            }
        }
        if (!open && IsHereDocState(scan.endState)) {
            open = "heredoc";
            first = number + 1;
        }
        before = scan.endState;
    }
    if (open && first <= scans.size()) ranges.push_back({open, first, scans.size()});
    return ranges;
}

std::vector<std::string> PerlFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* root : {"/usr/share/perl", "/usr/share/perl5", "/usr/lib/x86_64-linux-gnu/perl",
                             "/usr/lib/x86_64-linux-gnu/perl-base", "/usr/lib/x86_64-linux-gnu/perl5"}) {
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            if ((extension == ".pm" || extension == ".pl") && it->is_regular_file(error)) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<LineScan> ScanFile(const std::vector<std::string>& lines, const std::string& what) {
    ScannerPtr scanner = CreateScanner({"lx_perl5", "Perl5"});
    std::vector<LineScan> scans = ScanLines(*scanner, lines);
    for (std::size_t i = 0; i < scans.size(); ++i)
        EXPECT_TRUE(scans[i].faults.empty()) << what << " line " << i + 1 << ": " << scans[i].faults.front();
    return scans;
}

TEST(PerlScannerRealFiles, DebianPerlModulesRawAndInCodePage932) {
    std::vector<std::string> files = PerlFiles();
    if (files.empty()) GTEST_SKIP() << "no Perl modules on this machine";
    std::ofstream out(std::string(VELIN_BUILD_DIR) + "/perl5-ranges.txt", std::ios::binary);
    std::size_t lines = 0, bytes = 0, pods = 0, hereDocs = 0, converted = 0, rangesDiffer = 0;
    for (const std::string& file : files) {
        std::string raw;
        ASSERT_TRUE(ReadFileBytes(file, raw)) << file;
        bytes += raw.size();
        std::vector<std::string> rawLines = SplitLines(raw);
        lines += rawLines.size();
        std::vector<LineRange> ranges = Ranges(rawLines, ScanFile(rawLines, file));
        for (const LineRange& range : ranges) {
            out << file << '\t' << range.kind << '\t' << range.first << '\t' << range.last << '\n';
            ++(std::strcmp(range.kind, "pod") == 0 ? pods : hereDocs);
        }

        std::string sjis(raw.size() * 2, '\0');
        cp932::ConversionReport report;
        sjis.resize(kanji::Utf8ToAnsi(raw.data(), raw.size(), &sjis[0], report));
        if (sjis == raw) continue;
        ++converted;
        std::vector<std::string> sjisLines = SplitLines(sjis);
        if (Ranges(sjisLines, ScanFile(sjisLines, file + " (code page 932)")) != ranges) {
            ++rangesDiffer;
            ADD_FAILURE() << file << ": POD or here-document ranges change in code page 932";
        }
    }
    std::printf("Perl modules: %zu files, %zu lines, %.1f MB; %zu POD blocks, %zu here-documents; "
                "%zu files differ in code page 932, %zu of them with other ranges\n",
                files.size(), lines, bytes / 1e6, pods, hereDocs, converted, rangesDiffer);
}

}  // namespace
#endif
