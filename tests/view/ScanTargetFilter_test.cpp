// The file-name filter of a scan target: which names pass for a filter text, and when the
// patterns are compiled again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/TxScanTarget.h"

namespace {

// The smallest concrete scan target: the navigation overrides do nothing or report no view, which
// leaves the filter of the base class to be tested. The three getters expose flags that the base
// keeps for its subclasses.
class FilterOnly : public TxScanTarget {
public:
    bool Attach(TxEditorView*) override { return true; }
    void SelectKind(int) override {}
    int ListKinds(TxEditorView*, std::vector<std::string>&) override { return -1; }
    TxEditorView* First(int) override { return nullptr; }
    TxEditorView* Last(int) override { return nullptr; }
    TxEditorView* Next(int) override { return nullptr; }
    TxEditorView* Previous(int) override { return nullptr; }
    void ShowItem() override {}
    bool SkipTags() const { return skipTags_; }
    bool UpdateScreen() const { return updateScreen_; }
    bool ShowsItem() const { return showItem_; }
};

// The filter text, the number of patterns it should compile to, and names on either side of the
// match.
struct FilterCase {
    const char* name;
    const char* filter;
    std::size_t patterns;
    std::vector<std::string> passing;
    std::vector<std::string> failing;
};

class ScanTargetFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ScanTargetFilter, NamesPassAsTheWildcardsSay) {
    const FilterCase& c = GetParam();
    FilterOnly target;
    // The three flags play no part in matching names, so one fixed setting serves every case.
    target.SetFilterPatterns(c.filter, true, true, true);
    // A count of zero means no filter: in the cases without patterns every listed name passes and
    // the failing list is empty.
    EXPECT_EQ(target.FilterPatternCount(), c.patterns);
    for (const std::string& name : c.passing) EXPECT_TRUE(target.PassesFilter(name)) << name;
    for (const std::string& name : c.failing) EXPECT_FALSE(target.PassesFilter(name)) << name;
}

// A pattern has to cover the whole name, so "*.c" rejects "main.cpp", and case is ignored, so
// "MAIN.H" passes "*.h". A question mark takes exactly one character: "my file1.txt" passes, but
// "my file12.txt" and "my file.txt" do not. Quotes keep a blank inside one pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanTargetFilter,
    ::testing::Values(
        FilterCase{"Blank", "  \t ", 0, {"a.c", "x"}, {}},
        FilterCase{"StarDotStarIsNone", " *.* ", 0, {"a.c", "noext"}, {}},
        FilterCase{"TwoWildcards", "*.c *.h", 2, {"main.c", "MAIN.H", "x.h"}, {"main.cpp", "c", "a.hh"}},
        FilterCase{"QuotedWithBlank", "\"my file?.txt\" *.md", 2, {"my file1.txt", "README.md"},
                   {"my file12.txt", "my file.txt"}},
        // Dots and brackets are the name's own characters, not pattern syntax.
        FilterCase{"SpecialCharacters", "a+b[1].txt", 1, {"a+b[1].txt"}, {"aab1.txt", "a+b1.txt"}},
        FilterCase{"JapaneseName", "メモ*.txt", 1, {"メモ帳.txt", "メモ.txt"}, {"ソメモ.txt"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(ScanTargetFilterChange, OptionsAlwaysTakeTheFlagsAndAChangedTextReplacesThePatterns) {
    FilterOnly target;
    // The flags follow the text in the order skip tags, update screen, show item. They differ from
    // one another here so that a mix-up would show.
    target.SetFilterPatterns("*.c", false, true, false);
    EXPECT_FALSE(target.SkipTags());
    EXPECT_TRUE(target.UpdateScreen());
    EXPECT_FALSE(target.ShowsItem());
    EXPECT_FALSE(target.PassesFilter("a.h"));
    // The same text padded: the flags change, the patterns stay.
    target.SetFilterPatterns("  *.c ", true, false, true);
    EXPECT_TRUE(target.SkipTags());
    EXPECT_FALSE(target.UpdateScreen());
    EXPECT_EQ(target.FilterPatternCount(), 1u);
    // A different text replaces the pattern instead of adding to it: a.h now passes and a.c no
    // longer does.
    target.SetFilterPatterns("*.h", true, false, true);
    EXPECT_TRUE(target.PassesFilter("a.h"));
    EXPECT_FALSE(target.PassesFilter("a.c"));
    target.ClearFilterPatterns();
    EXPECT_TRUE(target.PassesFilter("a.c"));
    // After clearing, the earlier text compiles again.
    target.SetFilterPatterns("*.h", true, false, true);
    // Clearing must also forget the remembered text. Otherwise "*.h" would count as unchanged, no
    // pattern would be compiled, and a.c would still pass.
    EXPECT_FALSE(target.PassesFilter("a.c"));
}

}  // namespace
