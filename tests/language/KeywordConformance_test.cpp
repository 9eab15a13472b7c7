// Scanners of keyword files keep the scanner interface's rules: the hostile lines from every
// start state and line after line, and a golden styling of a sample per file.
#include "tests/language/KeywordTestFile.h"

#include <gtest/gtest.h>

namespace {

using namespace keyword_test;
using namespace scan_test;

std::string DataPath(const std::string& name) { return std::string(VELIN_TEST_DATA_DIR) + "/keywords/" + name; }

// Lists the faults one per indented line, for the assertion messages; a scan without faults gives
// an empty string.
std::string Describe(const LineScan& scan) {
    std::string text;
    for (const std::string& fault : scan.faults) text += "  " + fault + "\n";
    return text;
}

class KeywordConformanceTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The parameter is the bare file name. A failed ASSERT here keeps the test body from
        // running, so the tests can use loaded.scanner without checking it again.
        loaded = LoadFile(DataPath(GetParam()));
        ASSERT_TRUE(loaded.opened);
        ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    }
    LoadedFile loaded;
};

TEST_P(KeywordConformanceTest, NastyLinesFromEveryStartState) {
    TextScanner& scanner = *loaded.scanner;
    for (const NastyLine& line : NastyLines()) {
        bool longLine = line.bytes.size() > 1000;
        // Each state starts from a fresh walk, so a fault depends only on the line and the state
        // named in the message, not on what was scanned before.
        for (int state = 0; state <= kMaxScanState; ++state) {
            // Long lines only from the states where contexts change behaviour.
            bool edge = state < 12 || (state & 0x7F) == 0 || (state & 0x7F) == 1 || state == kMaxScanState;
            if (longLine && !edge) continue;
            ScanWalk walk;
            walk.state = state;
            LineScan scan = ScanLine(scanner, line.bytes, walk);
            ASSERT_TRUE(scan.faults.empty()) << line.name << " from state " << state << ":\n" << Describe(scan);
        }
    }
}

TEST_P(KeywordConformanceTest, LinesCarryStatesFromLineToLine) {
    std::vector<std::string> lines;
    for (const NastyLine& line : NastyLines())
        if (line.bytes.size() < 1000) lines.push_back(line.bytes);
    // These lines leave comments, strings, <% sections and tags open at the line end, several with
    // a trailing backslash, so that the next line starts in the middle of something.
    lines.insert(lines.end(), {"/* open", "still \"open\\", "*/ 'x\\", "y' \"s\\", "t\" // c\\", "d", "<% '",
                               "' %>", "<a href=\"x\"", ">", "{ ; \\ }"});
    // Runs every rotation of the list: A B C, then B C A, then C A B. Each line is thus scanned
    // once from the initial state and at all other distances from it.
    for (std::size_t first = 0; first < lines.size(); ++first) {
        std::vector<std::string> order(lines.begin() + first, lines.end());
        order.insert(order.end(), lines.begin(), lines.begin() + first);
        std::vector<LineScan> scans = ScanLines(*loaded.scanner, order);
        // Here i counts within the rotated order; the line's place in the original list is (first
        // + i) % lines.size().
        for (std::size_t i = 0; i < scans.size(); ++i)
            ASSERT_TRUE(scans[i].faults.empty()) << "line " << i << ": " << Describe(scans[i]);
    }
}

TEST_P(KeywordConformanceTest, DescriptorListsEndWithAnEmptyEntry) {
    // All eight descriptors are checked, since a sub-language may use any of them.
    for (int i = 0; i < 8; ++i) {
        const LanguageDescriptor& language = loaded.scanner->descriptor[i];
        ASSERT_NE(language.familyName, nullptr);
        ASSERT_NE(language.languageName, nullptr);
        if (language.ifdefPattern) {
            // The patterns lie end to end, each closed by a NUL, and an empty string ends the
            // list. The walk steps over one string and its NUL at a time, so a missing empty entry
            // would send it past the end.
            int count = 0;
            for (const char* p = language.ifdefPattern; *p; p += std::strlen(p) + 1) ++count;
            EXPECT_EQ(count, 4);
        }
    }
}

// The sample beside each file (NAME.sample) styled as NAME.sample.styled; on a mismatch the
// actual styling is written beside it for review.
TEST_P(KeywordConformanceTest, SampleMatchesExpectedStyling) {
    std::string samplePath = DataPath(std::string(GetParam()) + ".sample");
    std::string sample, expected;
    ASSERT_TRUE(ReadFileBytes(samplePath, sample)) << samplePath;
    std::vector<std::string> lines = SplitLines(sample);
    std::string actual = RenderStyledFile(*loaded.scanner, lines);
    std::string expectedPath = samplePath + ".styled";
    bool found = ReadFileBytes(expectedPath, expected);
    // Written before the assertions, so that a new sample with no expected file yet still leaves
    // its styling to look at.
    if (!found || actual != expected) WriteFileBytes(expectedPath + ".actual", actual);
    ASSERT_TRUE(found) << "no " << expectedPath << "; the actual styling is in " << expectedPath << ".actual";
    // Comparing inside EXPECT_TRUE keeps two whole styled files out of the failure output.
    EXPECT_TRUE(actual == expected) << "styling differs; see " << expectedPath << ".actual";
}

INSTANTIATE_TEST_SUITE_P(Files, KeywordConformanceTest, ::testing::Values("lx_ckwd.kwd", "lx_embed.kwd"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Drops "lx_" in front and ".kwd" behind, so "lx_ckwd.kwd" gives
                             // "ckwd". GoogleTest names can't hold a dot, and a file added to the
                             // list must have the same prefix and extension lengths.
                             std::string name = info.param;
                             return name.substr(3, name.size() - 7);
                         });

}  // namespace
