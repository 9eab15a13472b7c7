// The completion list's model: narrowing by typed characters (with the letter-case rules),
// Backspace, the common part Tab inserts, and filtering again from the document's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/CandidateFilter.h"

namespace {

using Result = TxCandidateFilter::CharResult;

struct FilterCase {
    const char* name;
    std::vector<std::string> candidates;
    std::string prefix;
    bool matchCase;
    std::string typed;     // characters typed one after another
    std::string inserted;  // what the view inserts (each character as the filter leaves it)
    int count;             // candidates left
    Result last;           // what the last character did
};

TEST(CandidateFilter, TypedCharactersNarrowTheList) {
    const std::vector<std::string> strs = {"String", "Strong", "Struct"};
    const FilterCase cases[] = {
        {"narrow by one", strs, "St", true, "r", "r", 3, Result::kNarrowed},
        {"narrow to two", strs, "St", true, "ri", "ri", 1, Result::kNarrowed},
        {"no continuation rejected", strs, "St", true, "x", "", 3, Result::kRejected},
        // With case on, a letter only the other case continues is inserted in that case, so that
        // the text, the prefix and the candidate agree.
        {"case retry recases the letter", {"String", "Strong"}, "St", true, "R", "r", 2, Result::kNarrowed},
        {"case retry keeps exact matches", {"StRange", "String"}, "St", true, "R", "R", 1, Result::kNarrowed},
        {"without case: the candidates' case", {"Alpha", "Alps"}, "", false, "al", "Al", 2, Result::kNarrowed},
        {"without case: exact case kept", {"alpha", "Alps"}, "", false, "a", "a", 2, Result::kNarrowed},
        {"a longer candidate keeps it open", {"int", "interface"}, "in", true, "t", "t", 2, Result::kNarrowed},
        {"only candidate equals the prefix", {"int", "long"}, "in", true, "t", "t", 1, Result::kCompleted},
        {"double-byte character", {"表示", "表計算", "裏"}, "", true, "表", "表", 2, Result::kNarrowed},
        {"rejected keeps the list", {"abc"}, "a", true, "bX", "b", 1, Result::kRejected},
    };
    for (const FilterCase& c : cases) {
        TxCandidateFilter filter(c.candidates, c.prefix, c.matchCase);
        std::string inserted;
        Result last = Result::kNarrowed;
        const char* p = c.typed.c_str();
        while (*p) {
            unsigned ch = static_cast<unsigned char>(*p++);
            if (ch >= 0x81 && (ch <= 0x9F || ch >= 0xE0)) ch = ch << 8 | static_cast<unsigned char>(*p++);
            last = filter.Feed(&ch);
            if (last == Result::kRejected) continue;
            if (ch > 0xFF) inserted += static_cast<char>(ch >> 8);
            inserted += static_cast<char>(ch & 0xFF);
        }
        EXPECT_EQ(inserted, c.inserted) << c.name;
        EXPECT_EQ(filter.FilteredCount(), c.count) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
        // The prefix is what the document holds: the opening prefix and the inserted characters.
        EXPECT_EQ(filter.Prefix(), c.prefix + inserted) << c.name;
    }
}

TEST(CandidateFilter, CaseRetryThenAcceptNeedsNoReplacement) {
    // Typed 'R' after "St" with case on: the document gets "Str", so the chosen candidate starts
    // with the prefix as written and only its rest is inserted.
    TxCandidateFilter filter({"String", "Strong"}, "St", true);
    unsigned ch = 'R';
    ASSERT_EQ(filter.Feed(&ch), Result::kNarrowed);
    EXPECT_EQ(ch, static_cast<unsigned>('r'));
    ASSERT_NE(filter.SelectedText(), nullptr);
    EXPECT_EQ(filter.SelectedText()->compare(0, filter.Prefix().size(), filter.Prefix()), 0);
}

TEST(CandidateFilter, SelectionFollowsItsCandidateOrTheNextKeptOne) {
    TxCandidateFilter filter({"aa", "ab", "ac", "bd"}, "", true);
    filter.Select(1);
    unsigned ch = 'a';
    filter.Feed(&ch);
    EXPECT_EQ(*filter.SelectedText(), "ab");
    filter.Select(0);  // "aa"
    ch = 'c';
    filter.Feed(&ch);
    EXPECT_EQ(*filter.SelectedText(), "ac");
}

TEST(CandidateFilter, BackspaceShortensUntilTheOpeningLength) {
    TxCandidateFilter filter({"表示", "表計算", "裏"}, "", true);
    unsigned ch = 0x955C;  // 表
    filter.Feed(&ch);
    ch = 0x8EA6;  // 示
    filter.Feed(&ch);
    EXPECT_EQ(filter.FilteredCount(), 1);
    EXPECT_TRUE(filter.ShortenPrefix());
    EXPECT_EQ(filter.Prefix(), "表");
    EXPECT_EQ(filter.FilteredCount(), 2);
    EXPECT_EQ(*filter.SelectedText(), "表示");
    EXPECT_TRUE(filter.ShortenPrefix());
    EXPECT_EQ(filter.FilteredCount(), 3);
    EXPECT_FALSE(filter.ShortenPrefix());
}

struct CommonCase {
    const char* name;
    std::vector<std::string> candidates;
    std::string prefix;
    bool matchCase;
    int selected;
    std::string common;
};

TEST(CandidateFilter, CommonPartOfTheFilteredCandidates) {
    const CommonCase cases[] = {
        {"shared stem", {"printf", "println", "print"}, "pr", true, 0, "int"},
        {"nothing shared", {"abc", "axe"}, "a", true, 0, ""},
        {"one candidate: its whole rest", {"while"}, "wh", true, 0, "ile"},
        {"without case, from the selected", {"GetText", "getTime"}, "g", false, 1, "etT"},
        {"with case differs", {"GetText", "getTime"}, "", true, 0, ""},
        {"stops at a line end", {"if (\r\n", "if (\r\nx"}, "i", true, 0, "f ("},
        {"tab is shared text", {"a\tb", "a\tc"}, "", true, 0, "a\t"},
        {"double-byte compared whole", {"表示", "表計"}, "", true, 0, "表"},
    };
    for (const CommonCase& c : cases) {
        TxCandidateFilter filter(c.candidates, c.prefix, c.matchCase);
        filter.Select(c.selected);
        EXPECT_EQ(filter.CommonPart(), c.common) << c.name;
    }
}

TEST(CandidateFilter, RefilterKeepsOrMovesTheSelection) {
    TxCandidateFilter filter({"alpha", "beta", "bravo", "charlie"}, "", true);
    filter.Select(1);  // beta
    filter.Refilter("b");
    EXPECT_EQ(*filter.SelectedText(), "beta");
    filter.Refilter("br");
    // beta is gone: the first kept candidate after it.
    EXPECT_EQ(*filter.SelectedText(), "bravo");
    filter.Select(0);
    filter.Refilter("c");
    EXPECT_EQ(*filter.SelectedText(), "charlie");
    filter.Refilter("a");
    // Nothing after charlie: the last.
    EXPECT_EQ(*filter.SelectedText(), "alpha");
    filter.Refilter("z");
    EXPECT_EQ(filter.SelectedText(), nullptr);
    EXPECT_EQ(filter.Selected(), -1);
}

TEST(CandidateFilter, SelectClamps) {
    TxCandidateFilter filter({"a", "b"}, "", true);
    filter.Select(9);
    EXPECT_EQ(filter.Selected(), 1);
    filter.Select(-5);
    EXPECT_EQ(filter.Selected(), -1);
}

}  // namespace
