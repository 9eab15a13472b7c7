// Keyword files and includes that are not plain files, or are too large, are refused with a
// message instead of being read: nothing blocks on a pipe or fills memory from a device.
#include "tests/language/KeywordTestFile.h"

#include "language/KeywordReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using namespace keyword_test;

// AtTheCap is the one target that must be read; the others must be refused.
enum class Target { Folder, Oversized, AtTheCap, Fifo, DevZero };

struct BoundCase {
    const char* name;
    Target target;
    const char* includeError;  // null when the file is read
    // Null under the same condition as includeError; the main file has its own wording for each
    // refusal.
    const char* mainError;
};

// GoogleTest finds this by overload and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

const BoundCase kBoundCases[] = {
    {"folder", Target::Folder, "インクルードファイルが普通のファイルではありません.",
     "キーワードファイルが普通のファイルではありません."},
    {"one_byte_over_the_cap", Target::Oversized, "インクルードファイルが大きすぎます.",
     "キーワードファイルが大きすぎます."},
    {"at_the_cap", Target::AtTheCap, nullptr, nullptr},
    {"fifo", Target::Fifo, "インクルードファイルが普通のファイルではありません.",
     "キーワードファイルが普通のファイルではありません."},
    {"dev_zero", Target::DevZero, "インクルードファイルが普通のファイルではありません.",
     "キーワードファイルが普通のファイルではありません."},
};

class KeywordFileBoundsTest : public ::testing::TestWithParam<BoundCase> {
protected:
    // The path of the target, or empty when this system has no such thing.
    std::string MakeTarget(Target target) {
        // The file targets are filled with blanks, so one that is read adds neither patterns nor
        // errors. Their sizes sit on both sides of the limit: kMaxKeywordFileBytes is accepted,
        // one byte more is not.
        switch (target) {
        case Target::Folder: return folder.In("");
        case Target::Oversized: return folder.Write("big.kwd", std::string(kMaxKeywordFileBytes + 1, ' '));
        case Target::AtTheCap: return folder.Write("big.kwd", std::string(kMaxKeywordFileBytes, ' '));
#ifdef _WIN32
        case Target::Fifo:
        case Target::DevZero: return "";
#else
        case Target::Fifo: {
            std::string path = (std::filesystem::path(VELIN_BUILD_DIR) / "test-files/keywords/bounds/pipe.kwd").string();
            // mkfifo fails if the path exists already or its directory doesn't. The empty path
            // then makes the test skip itself.
            if (mkfifo(path.c_str(), 0600) != 0) return "";
            return path;
        }
        case Target::DevZero: return "/dev/zero";
#endif
        }
        return "";
    }
    KeywordFolder folder{"bounds"};
};

TEST_P(KeywordFileBoundsTest, AnIncludeIsRefusedAndTheFileGoesOn) {
    const BoundCase& c = GetParam();
    std::string target = MakeTarget(c.target);
    if (target.empty()) GTEST_SKIP() << "no such file here";
    LoadedFile loaded = LoadFile(folder.Write("lx_test.kwd", "Include '" + target + "'\n'a', 8\n"));
    EXPECT_TRUE(loaded.opened);
    if (c.includeError) {
        ASSERT_EQ(loaded.errors.size(), 1u);
        // The error carries the line of the Include statement, not a line in the target.
        EXPECT_EQ(loaded.errors[0], std::string("(1): ") + c.includeError);
    } else {
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    }
    // The count is 1 for each target: a refused include adds nothing, and neither do the blanks of
    // the accepted one.
    EXPECT_EQ(loaded.scanner->Definition().patterns.size(), 1u);
}

TEST_P(KeywordFileBoundsTest, TheMainFileIsRefusedAsUnreadable) {
    const BoundCase& c = GetParam();
    std::string target = MakeTarget(c.target);
    if (target.empty()) GTEST_SKIP() << "no such file here";
    LoadedFile loaded = LoadFile(target);
    // A refused main file fails the whole load, unlike a refused include, which leaves opened
    // true.
    EXPECT_EQ(loaded.opened, c.mainError == nullptr);
    if (c.mainError) {
        ASSERT_EQ(loaded.errors.size(), 1u);
        EXPECT_EQ(loaded.errors[0], std::string("(0): ") + c.mainError);
    } else {
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeywordFileBoundsTest, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
