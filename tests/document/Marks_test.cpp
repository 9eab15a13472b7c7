// Bookmarks and changed-line marks, and the hints the views get for them.
#include "DocTestUtil.h"
#include "document/DocObserver.h"
#include "document/commands/CommandUpdate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls the document's bookmark and changed-mark functions, then checks the marks left on the
// lines and the hints that reached an observer. The recorder is added to the document as that
// observer and copies the rows of each hint into a list, which a test reads once the call has
// returned. Tests empty the list between steps, so that each count belongs to one action. They
// take the recorder off the document again at the end.
struct Hint {
    DocHint hint;
    int firstRow;
    int lastRow;
};

class HintRecorder : public TxDocObserver {
public:
    void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate* update) override {
        // A hint without an update is stored with -1 in both rows. Copying the rows means that the
        // list holds no pointer to the update.
        hints.push_back({hint, update ? update->firstRow.row : -1, update ? update->endRowAfter.row : -1});
    }
    std::vector<Hint> hints;
};

TEST(BookmarkTest, CycleTogglesAndSetRefusesKindsAboveOne) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\nb\nc");
    HintRecorder views;
    doc.AddObserver(&views);
    EXPECT_TRUE(doc.CycleBookmark(1));
    EXPECT_EQ(doc.GetBookmark(1), 1);
    EXPECT_TRUE(doc.CycleBookmark(1));
    EXPECT_EQ(doc.GetBookmark(1), 0);
    EXPECT_FALSE(doc.SetBookmark(1, 2));
    EXPECT_FALSE(doc.SetBookmark(3, 1));
    EXPECT_FALSE(doc.CycleBookmark(-1));
    EXPECT_EQ(doc.GetBookmark(7), 0);
    ASSERT_EQ(views.hints.size(), 2u);
    EXPECT_EQ(views.hints[0].hint, HINT_BOOKMARK);
    EXPECT_EQ(views.hints[0].firstRow, 1);

    EXPECT_TRUE(doc.SetBookmark(0, 1));
    EXPECT_TRUE(doc.SetBookmark(2, 1));
    EXPECT_TRUE(doc.SetBookmark(2, 1));  // unchanged: no hint
    EXPECT_EQ(doc.CountBookmarks(), 2);
    views.hints.clear();
    doc.ClearBookmarks();
    EXPECT_EQ(doc.CountBookmarks(), 0);
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0].hint, HINT_BOOKMARK);
    // One hint covers both cleared bookmarks, so it names no single row.
    EXPECT_EQ(views.hints[0].firstRow, -1);
    doc.RemoveObserver(&views);
}

struct ClearCase {
    const char* name;
    int first;
    int last;
    bool sendHint;
    std::vector<bool> changedAfter;
    int hints;
};

class ClearChangedTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearChangedTest, ClearsTheRangeOnly) {
    const ClearCase& c = GetParam();
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\nb\nc\nd");
    // The flags are set directly, so every line starts out marked whatever loading left.
    for (TxTextLine* line = doc.Head(); line; line = line->next) line->flags |= line_flags::kChanged;
    HintRecorder views;
    doc.AddObserver(&views);
    doc.ClearChangedMarks(c.sendHint, c.first, c.last);
    std::vector<bool> changed;
    for (TxTextLine* line = doc.Head(); line; line = line->next) changed.push_back(line->IsChanged());
    EXPECT_EQ(changed, c.changedAfter);
    EXPECT_EQ(static_cast<int>(views.hints.size()), c.hints);
    if (!views.hints.empty()) {
        EXPECT_EQ(views.hints[0].hint, HINT_MARKSCLEARED);
    }
    doc.RemoveObserver(&views);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearChangedTest, ::testing::Values(
    ClearCase{"Middle", 1, 2, true, {true, false, false, true}, 1},
    ClearCase{"NegativeFirstAndLast", -5, -1, true, {false, false, false, false}, 1},
    ClearCase{"LastBeyondEnd", 2, 99, true, {true, true, false, false}, 1},
    ClearCase{"LastBeforeFirst", 3, 1, true, {true, true, true, true}, 0},
    ClearCase{"WithoutHint", 0, 0, false, {false, true, true, true}, 0}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ClearChangedTest, HintSpansTheRowsThatHadMarks) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\nb\nc\nd\ne");
    doc.ClearChangedMarks(false, 0, -1);
    doc.GetLine(1)->flags |= line_flags::kChanged;
    doc.GetLine(3)->flags |= line_flags::kChanged;
    HintRecorder views;
    doc.AddObserver(&views);
    doc.ClearChangedMarks(true, 0, -1);
    ASSERT_EQ(views.hints.size(), 1u);
    // The range was the whole text, but the hint runs from the first marked row to the last. Row 2
    // lies within it without having had a mark.
    EXPECT_EQ(views.hints[0].firstRow, 1);
    EXPECT_EQ(views.hints[0].lastRow, 3);
    views.hints.clear();
    doc.ClearChangedMarks(true, 0, -1);  // nothing had a mark
    EXPECT_TRUE(views.hints.empty());
    doc.RemoveObserver(&views);
}

}  // namespace
