// The document's search highlight (when it changes, what a bad pattern does, the hint the views
// get) and mark-all (lines marked, kinds the document does not keep).
#include "document/EditorDoc.h"
#include "document/DocObserver.h"
#include "document/SearchState.h"
#include "language/Regex.h"

#include "DocTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using doctest_util::Load;

// Checks the search highlight through the stored pattern, its text and the number of highlight
// hints an observer receives, and checks mark-all through its returned count and the bookmarks
// found afterwards. The highlight tests attach the counter after loading and compare a running
// total, so an expected number includes the changes made earlier in the same test. They detach the
// counter before it goes out of scope, because it is declared after the document and is destroyed
// first.
class HintCounter : public TxDocObserver {
public:
    int highlights = 0;
    void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate*) override {
        // Other hints are ignored, so the total moves with the highlight alone.
        if (hint == HINT_SEARCHHIGHLIGHT) ++highlights;
    }
};

// The total goes 1, 1, 2, 3, 3: the repeated search and the second clearing add nothing. A caller
// may therefore set the same highlight again without causing the views to update.
TEST(SearchHighlight, SetsChangesAndClears) {
    TxEditorDoc doc;
    Load(doc, "abc abc\r\n");
    HintCounter views;
    doc.AddObserver(&views);
    doc.SetHighlightPattern("abc", false, search_mode::kPlain, 0);
    ASSERT_NE(doc.HighlightPattern(), nullptr);
    EXPECT_EQ(doc.HighlightText(), "abc");
    EXPECT_EQ(views.highlights, 1);
    // The same search again changes nothing and tells nobody.
    doc.SetHighlightPattern("abc", false, search_mode::kPlain, 0);
    EXPECT_EQ(views.highlights, 1);
    // A different case flag is a different highlight.
    doc.SetHighlightPattern("abc", true, search_mode::kPlain, 0);
    EXPECT_EQ(views.highlights, 2);
    doc.ClearHighlightPattern();
    EXPECT_EQ(doc.HighlightPattern(), nullptr);
    EXPECT_EQ(doc.HighlightText(), "");
    EXPECT_EQ(views.highlights, 3);
    // Clearing with nothing set is silent.
    doc.ClearHighlightPattern();
    EXPECT_EQ(views.highlights, 3);
    doc.RemoveObserver(&views);
}

// A pattern that does not compile leaves no highlight in either case, but a hint is sent just when
// there was one to drop.
TEST(SearchHighlight, BadPatternKeepsNothingOrDropsTheOld) {
    TxEditorDoc doc;
    Load(doc, "abc\r\n");
    HintCounter views;
    doc.AddObserver(&views);
    doc.SetHighlightPattern("a(b", false, search_mode::kRegex, 0);
    EXPECT_EQ(doc.HighlightPattern(), nullptr);
    EXPECT_EQ(views.highlights, 0);
    doc.SetHighlightPattern("b+", false, search_mode::kRegex, 0);
    ASSERT_NE(doc.HighlightPattern(), nullptr);
    doc.SetHighlightPattern("a(b", false, search_mode::kRegex, 0);
    EXPECT_EQ(doc.HighlightPattern(), nullptr);
    // One hint for setting b+ and one for losing it to the bad pattern; the first bad pattern sent
    // none.
    EXPECT_EQ(views.highlights, 2);
    doc.RemoveObserver(&views);
}

// Searches a string of its own with the document's compiled pattern, so it tests the pattern and
// not the loaded text. A match inside "concat" would be at 3; the whole word follows the 7 bytes
// of "concat ".
TEST(SearchHighlight, WordModesMatchWholeWordsOnly) {
    TxEditorDoc doc;
    Load(doc, "cat concat\r\n");
    doc.SetHighlightPattern("cat", false, search_mode::kPlainWord, 0);
    // Plain and word searches are also kept as a compiled pattern, so the same Search call serves
    // all modes.
    TxRegex* pattern = doc.HighlightPattern();
    ASSERT_NE(pattern, nullptr);
    const std::string text = "concat cat";
    const char* found = pattern->Search(text.c_str(), static_cast<int>(text.size()), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - text.c_str(), 7);
}

struct MarkCase {
    const char* name;
    std::string text;
    std::string find;
    int mode;
    int kind;
    // Counts marked lines, not matches.
    int count;
    // Zero-based indexes in ascending order.
    std::vector<int> marked;
};

class MarkAllTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkAllTest, MarksMatchingLines) {
    const MarkCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    EXPECT_EQ(doc.BookmarkAllMatches(c.find, false, c.mode, c.kind, 0), c.count);
    std::vector<int> marked;
    // Looks at all lines, so a mark on a line that should have none fails the test as well.
    for (int line = 0; line < doc.LineCount(); ++line) {
        if (doc.GetBookmark(line)) marked.push_back(line);
    }
    EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkAllTest,
    ::testing::Values(
        MarkCase{"TwoHitsOneLineCountOnce", "ab ab\r\nx\r\nab\r\n", "ab", search_mode::kPlain, 1, 2, {0, 2}},
        MarkCase{"NoMatch", "ab\r\n", "zz", search_mode::kPlain, 1, 0, {}},
        MarkCase{"RegexLineStart", "a1\r\nb2\r\na3", "^a", search_mode::kRegex, 1, 2, {0, 2}},
        MarkCase{"EmptyMatchingRegexEndsOnLastLine", "a\r\nb\r\nc", "x*", search_mode::kRegex, 1, 3, {0, 1, 2}},
        // The document keeps one bookmark kind: a higher one marks nothing and counts nothing.
        MarkCase{"KindTwoMarksNothing", "ab\r\nab\r\n", "ab", search_mode::kPlain, 2, 0, {}},
        MarkCase{"KindThreeMarksNothing", "ab\r\n", "ab", search_mode::kPlain, 3, 0, {}},
        MarkCase{"BadRegexMarksNothing", "ab\r\n", "a(", search_mode::kRegex, 1, 0, {}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace
