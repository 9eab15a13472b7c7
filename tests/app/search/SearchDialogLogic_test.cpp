// What the search dialogs decide without a window: the pattern menus and their insertions, the
// fuzzy checks and variant file, and the reports of replace-all, mark-all and failed searches.
#include "app/search/FuzzySettingsEdit.h"
#include "app/search/PatternMenu.h"
#include "app/search/SearchDialogReport.h"

#include "document/SearchState.h"
#include "language/FuzzyFlags.h"
#include "language/FuzzyVariantFile.h"
#include "language/Regex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Runs the dialogs' decisions as plain function calls and compares texts, caret positions, bits
// and report forms. Menu rows are addressed by index, so inserting or moving a row shifts the
// numbers used here. The fuzzy tests work on process-wide state, g_fuzzyBits and the variant file
// path with its map, and reset it at their end so that later tests do not inherit their settings.
TEST(PatternMenu, RowsAndSeparators) {
    const PatternMenu find = FindPatternMenu();
    ASSERT_EQ(find.count, 34u);
    int separators = 0;
    // A row without menuText is a separator; the comparison adds 1 for each.
    for (std::size_t i = 0; i < find.count; ++i) separators += find.rows[i].menuText == nullptr;
    EXPECT_EQ(separators, 6);
    EXPECT_STREQ(find.rows[15].menuText, "&OR条件\t|");
    EXPECT_STREQ(find.rows[33].appended, "\\y");
    const PatternMenu replacement = ReplacementPatternMenu();
    ASSERT_EQ(replacement.count, 13u);
    EXPECT_EQ(replacement.rows[2].menuText, nullptr);
    for (std::size_t i = 0; i < replacement.count; ++i) {
        if (!replacement.rows[i].menuText) continue;
        EXPECT_EQ(std::string(replacement.rows[i].appended).size(), 2u) << i;
        EXPECT_EQ(replacement.rows[i].appended[0], '\\') << i;
    }
    EXPECT_STREQ(replacement.rows[12].appended, "\\9");
}

// The row indexes the find menu, and caret is a byte offset into after: 表 takes two bytes and [
// one, so a caret of 3 stands between the brackets.
struct InsertCase {
    const char* name;
    std::size_t row;
    const char* before;
    const char* after;
    std::size_t caret;
};

TEST(PatternMenu, ChosenRowsAppendAndPlaceTheCaret) {
    const InsertCase cases[] = {
        {"AnyCharacter", 0, "a", "a.", 2},
        {"RangeLeavesTheCaretInside", 1, "表", "表[]", 3},
        {"NegatedRange", 2, "", "[^]", 2},
        {"Count", 7, "x", "x{}", 2},
        {"Lookahead", 18, "", "(?=)", 3},
        {"WordBoundary", 11, "ab", "ab\\b", 4},
        {"Separator", 3, "ab", "ab", 2},
    };
    const PatternMenu find = FindPatternMenu();
    for (const InsertCase& c : cases) {
        PatternEdit edit = ApplyPatternItem(c.before, find.rows[c.row]);
        EXPECT_EQ(edit.text, c.after) << c.name;
        EXPECT_EQ(edit.caret, c.caret) << c.name;
    }
    PatternEdit tab = ApplyPatternItem("a", ReplacementPatternMenu().rows[0]);
    EXPECT_EQ(tab.text, "a\\t");
    EXPECT_EQ(tab.caret, 3u);
}

TEST(FuzzySettingsEdit, ChecksAreBitsSixteenToTwentyFour) {
    // Bits 16 to 23 are set, so checks 0 to 7 start on and check 8, which is bit 24, starts off.
    // Clearing check 0 and setting check 8 then turns 0x00FF0000 into 0x01FE0000.
    g_fuzzyBits = 0x00FF0000;
    FuzzySettingsEdit edit = CurrentFuzzySettings();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(edit.checks[i]) << i;
    EXPECT_FALSE(edit.checks[8]);
    edit.checks[0] = false;
    edit.checks[8] = true;
    ApplyFuzzySettings(edit);
    EXPECT_EQ(g_fuzzyBits, 0x01FE0000u);
    EXPECT_EQ(g_fuzzyBits & fuzzy::kVariant, fuzzy::kVariant);
    // One check at a time, so that two swapped bits cannot hide behind each other as they could in
    // a mixed value.
    for (std::size_t bit = 0; bit < kFuzzyCheckCount; ++bit) {
        std::array<bool, kFuzzyCheckCount> one{};
        one[bit] = true;
        EXPECT_EQ(FuzzyBitsFromChecks(one), 1u << (16 + bit));
    }
    g_fuzzyBits = kDefaultFuzzyBits;
}

TEST(FuzzySettingsEdit, ANewVariantFileIsReadByTheNextSearch) {
    const std::string first = std::string(VELIN_BUILD_DIR) + "/search_variant_a.txt";
    const std::string second = std::string(VELIN_BUILD_DIR) + "/search_variant_b.txt";
    // The temporary stream is destroyed at the end of the statement, which closes the file, so its
    // text is written out before a search reads it.
    std::ofstream(first, std::ios::binary) << "渡邊\n";
    std::ofstream(second, std::ios::binary) << "斉齊\n";
    // Drops a map that an earlier test may have loaded, so that the search below has to read the
    // first file.
    ResetVariantMap();
    SetVariantFilePath(first);
    const RegexFlags flags = regex_flags::kMatchCase | fuzzy::kVariant;
    EXPECT_NE(TxRegex("渡", flags, 0).Search("x邊", -1, 0), nullptr);

    FuzzySettingsEdit edit = CurrentFuzzySettings();
    EXPECT_EQ(edit.variantFilePath, first);
    edit.variantFilePath = second;
    // ResetVariantMap is not called here: applying the changed path has to be enough to replace
    // the loaded pairs, so 渡 stops matching 邊 and 斉 starts matching 齊.
    ApplyFuzzySettings(edit);
    EXPECT_EQ(TxRegex("渡", flags, 0).Search("x邊", -1, 0), nullptr);
    EXPECT_NE(TxRegex("斉", flags, 0).Search("x齊", -1, 0), nullptr);

    SetVariantFilePath("");
    ResetVariantMap();
    g_fuzzyBits = kDefaultFuzzyBits;
}

struct ReportCase {
    int result;
    ReportForm form;
    const char* message;
};

TEST(SearchDialogReport, ReplaceAllResults) {
    // A positive result is the number of replacements, zero means nothing was found, and the
    // negative ones tell why the run ended. The pattern a( shows up only in the message for -3.
    const ReportCase cases[] = {
        {3, ReportForm::kInfoBox, "3 個の文字列を置換しました."},
        {0, ReportForm::kNotFound, ""},
        {-4, ReportForm::kStatus, "一括置換を中止しました."},
        {-6, ReportForm::kErrorBox, "一括置換で行の長さ制限を超えました."},
        {-3, ReportForm::kOkBox, "正規表現 \"a(\" に誤りがあります."},
    };
    for (const ReportCase& c : cases) {
        DialogReport report = ReplaceAllReport(c.result, "a(");
        EXPECT_EQ(report.form, c.form) << c.result;
        EXPECT_EQ(report.message, c.message) << c.result;
    }
}

TEST(SearchDialogReport, MarkAllAndFailures) {
    EXPECT_EQ(MarkAllReport(2).message, "2 個所にブックマークを付けました.");
    EXPECT_EQ(MarkAllReport(2).form, ReportForm::kStatus);
    EXPECT_EQ(MarkAllReport(0).form, ReportForm::kNotFound);
    EXPECT_EQ(SearchFailureReport(-3, "[").form, ReportForm::kOkBox);
    // The same code can be reported differently: -4 has a status message after replace-all but no
    // text after a failed search, while -1 takes the not-found form that replace-all gives for 0.
    EXPECT_EQ(SearchFailureReport(-4, "x").message, "");
    EXPECT_EQ(SearchFailureReport(-1, "x").form, ReportForm::kNotFound);
    EXPECT_EQ(NotFoundText(false, "x"), "文字列 \"x\" が見つかりません.");
    EXPECT_EQ(NotFoundText(true, "x"), "正規表現 \"x\" に一致する文字列パターンが見つかりません.");
}

}  // namespace

#include "app/search/GotoLine.h"

namespace {

TEST(GotoLine, NumbersAreClampedToTheDocument) {
    // Each row holds the typed number, the line count and the expected zero-based index: 10 of 10
    // gives 9, 11 is held at 9, and 0 or less gives 0. A line count of 0 also gives 0, not -1.
    const int cases[][3] = {{0, 10, 0}, {-5, 10, 0}, {1, 10, 0}, {10, 10, 9}, {11, 10, 9}, {99999, 1, 0}, {3, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(GotoLineIndex(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

}  // namespace
