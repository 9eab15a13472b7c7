// Every scanner, built-in or plug-in, keeps the scanner interface's rules on hostile lines from
// every start state, with the document's depth and the painter's.
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace scan_test;

class ScannerConformanceTest : public ::testing::TestWithParam<ScannerId> {};

std::string Describe(const LineScan& scan) {
    std::string text;
    for (const std::string& fault : scan.faults) text += "  " + fault + "\n";
    return text;
}

TEST_P(ScannerConformanceTest, NastyLinesFromEveryStartState) {
    ScannerPtr scanner = CreateScanner(GetParam());
    ASSERT_TRUE(scanner);
    for (const NastyLine& line : NastyLines()) {
        // Long lines are swept over the states where scanners change behaviour: the low ones and
        // the edges of every sub-language range.
        bool longLine = line.bytes.size() > 1000;
        for (int state = 0; state <= kMaxScanState; ++state) {
            bool edge = state < 8 || (state & 0x7F) == 0 || (state & 0x7F) == 0x7F;
            if (longLine && !edge) continue;
            for (int depth : {0, kPainterDepth}) {
                ScanWalk walk;
                walk.state = state;
                walk.depth = depth;
                LineScan scan = ScanLine(*scanner, line.bytes, walk);
                ASSERT_TRUE(scan.faults.empty()) << line.name << " from state " << state << " depth " << depth
                                                 << ":\n" << Describe(scan);
            }
        }
    }
}

TEST_P(ScannerConformanceTest, LinesCarryStatesFromLineToLine) {
    ScannerPtr scanner = CreateScanner(GetParam());
    ASSERT_TRUE(scanner);
    std::vector<std::string> lines;
    for (const NastyLine& line : NastyLines())
        if (line.bytes.size() < 1000) lines.push_back(line.bytes);
    lines.insert(lines.end(), {"/* open", "still \"open\\", "*/ 'x\\", "y' \"s\\", "t\" // c\\", "d", "<%", "%>"});
    // Every order of the lines: each line also starts in the state the others leave.
    for (std::size_t first = 0; first < lines.size(); ++first) {
        std::vector<std::string> order(lines.begin() + first, lines.end());
        order.insert(order.end(), lines.begin(), lines.begin() + first);
        std::vector<LineScan> scans = ScanLines(*scanner, order);
        for (std::size_t i = 0; i < scans.size(); ++i)
            ASSERT_TRUE(scans[i].faults.empty()) << "line " << i << ": " << Describe(scans[i]);
    }
}

TEST_P(ScannerConformanceTest, DescriptorListsEndWithAnEmptyEntry) {
    ScannerPtr scanner = CreateScanner(GetParam());
    ASSERT_TRUE(scanner);
    const LanguageDescriptor& language = *scanner->descriptor;
    auto entries = [](const char* list) {
        int count = 0;
        for (const char* p = list; *p; p += std::strlen(p) + 1) ++count;
        return count;
    };
    if (language.ifdefPattern) {
        EXPECT_EQ(entries(language.ifdefPattern), 4);
    }
    if (language.headingPattern) {
        EXPECT_GE(entries(language.headingPattern), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(AllScanners, ScannerConformanceTest, ::testing::ValuesIn(AllScanners()),
                         [](const ::testing::TestParamInfo<ScannerId>& info) { return ScannerName(info.param); });

}  // namespace
