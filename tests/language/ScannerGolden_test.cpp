// Golden files: each sample is scanned and compared with its expected styled form; on a mismatch
// the actual form is written beside the expected one (NAME.styled.actual) for review.
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace scan_test;

// Scans sample files and compares their rendered styling with stored text. Each case names a
// scanner and a sample; the expected file is the sample's path plus ".styled", as in
// c/sample.c.styled. The lines must first scan without faults, and only then is the styled form
// rendered and compared.
struct GoldenCase {
    const char* name;
    ScannerId scanner;
    const char* sample;  // under tests/data/scanners
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class ScannerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ScannerGoldenTest, MatchesExpectedStyling) {
    const GoldenCase& c = GetParam();
    ScannerPtr scanner = CreateScanner(c.scanner);
    ASSERT_TRUE(scanner);
    std::string samplePath = std::string(VELIN_TEST_DATA_DIR) + "/scanners/" + c.sample;
    std::string sample, expected;
    ASSERT_TRUE(ReadFileBytes(samplePath, sample)) << samplePath;
    std::vector<std::string> lines = SplitLines(sample);
    for (const LineScan& scan : ScanLines(*scanner, lines))
        ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    std::string actual = RenderStyledFile(*scanner, lines);
    std::string expectedPath = samplePath + ".styled";
    // The result is kept rather than asserted at once, so that a new sample without an expected
    // file still gets its .actual file before the test fails.
    bool found = ReadFileBytes(expectedPath, expected);
    if (!found || actual != expected) WriteFileBytes(expectedPath + ".actual", actual);
    ASSERT_TRUE(found) << "no " << expectedPath << "; the actual styling is in " << expectedPath << ".actual";
    // A plain boolean keeps both whole files out of the failure message.
    EXPECT_TRUE(actual == expected) << "styling differs; see " << expectedPath << ".actual";
}

const GoldenCase kGoldenCases[] = {
    {"c", {"program", "C"}, "c/sample.c"},
    {"cpp", {"program", "C++"}, "cpp/sample.cpp"},
    {"mail", {"program", "MAIL"}, "mail/sample.txt"},
    {"plain", {"program", "TEXT"}, "text/sample.txt"},
    {"batch", {"lx_batch", "Batch"}, "batch/sample.bat"},
    {"perl5", {"lx_perl5", "Perl5"}, "perl5/sample.pl"},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, ScannerGoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
