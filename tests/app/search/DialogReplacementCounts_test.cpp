// The replace dialog's undo and redo counts: three replacements undo exactly three times,
// redo as often, and a new replacement after undoing cuts off the redo.
#include "app/search/DialogReplacementCounts.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogReplacementCounts, UndoesAndRedoesOnlyTheDialogsReplacements) {
    DialogReplacementCounts counts;
    int doc = 0, other = 0;
    EXPECT_FALSE(counts.CanUndo(&doc));
    EXPECT_FALSE(counts.CanRedo(&doc));
    for (int i = 0; i < 3; ++i) counts.Record(&doc);
    EXPECT_TRUE(counts.CanUndo(&doc));
    EXPECT_FALSE(counts.CanRedo(&doc));
    EXPECT_FALSE(counts.CanUndo(&other));
    int undone = 0;
    while (counts.StepUndo(&doc)) ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_FALSE(counts.CanUndo(&doc));
    EXPECT_TRUE(counts.CanRedo(&doc));
    int redone = 0;
    while (counts.StepRedo(&doc)) ++redone;
    EXPECT_EQ(redone, 3);
    EXPECT_FALSE(counts.CanRedo(&doc));
}

TEST(DialogReplacementCounts, ANewReplacementAfterUndoEndsTheRedo) {
    DialogReplacementCounts counts;
    int doc = 0;
    counts.Record(&doc);
    counts.Record(&doc);
    ASSERT_TRUE(counts.StepUndo(&doc));
    counts.Record(&doc);
    EXPECT_EQ(counts.Undoable(&doc), 2);
    EXPECT_EQ(counts.Total(&doc), 2);
    EXPECT_FALSE(counts.CanRedo(&doc));
}

}  // namespace
