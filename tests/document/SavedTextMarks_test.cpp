// The changed-line marks and the modified flag agree: undo and redo that lead back to the text
// the file holds leave no line marked; leading away from it marks what they change.
#include "document/EditorDoc.h"

#include "document/commands/InsertCommand.h"
#include "settings/OptionVariables.h"
#include "DocFileTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using docfile_test::FileFixture;

// Drives one document, opened from a real file, through scripts of typing, undo, redo and save,
// and compares the modified flag and the list of marked lines after each step. The fixture turns
// on the option that clears marks on save before it opens the file, and puts the old value back
// afterwards. The steps of a script build on each other, so an expected state depends on all the
// steps before it.
enum class Step { kTypeOnLine1, kTypeOnLine3, kUndo, kRedo, kSave };

struct After {
    Step step;
    bool modified;
    std::vector<int> marked;  // the lines with a changed-line mark
};

struct MarksCase {
    const char* name;
    std::vector<After> steps;
};

const char kText[] = "line 1\r\nline 2\r\nline 3\r\nline 4\r\n";

// Also carries a plain TEST_F that has no parameter, so the fixture's own methods must not call
// GetParam().
class SavedTextMarks : public FileFixture, public ::testing::WithParamInterface<MarksCase> {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        // The option is global, so its value is kept before it is changed and TearDown can restore
        // it for other tests.
        savedOption_ = g_optClearMarksOnSave;
        g_optClearMarksOnSave = 1;
        path_ = InFolder("marks.txt");
        ASSERT_TRUE(Write(path_, kText));
        ASSERT_TRUE(doc_.OnOpenDocument(path_));
    }
    void TearDown() override {
        g_optClearMarksOnSave = savedOption_;
        FileFixture::TearDown();
    }

    // A fatal assertion in here ends this method, not the test that called it. A null from undo or
    // redo means that the script asked for a step the document could not take.
    void Run(Step step) {
        switch (step) {
        case Step::kTypeOnLine1:
        case Step::kTypeOnLine3: {
            // Typing ends the merge of the one before: each is its own undo step.
            doc_.EndCommandMerge();
            const int line = step == Step::kTypeOnLine1 ? 0 : 2;
            ASSERT_NE(doc_.ExecuteCommand(new TxEditorInsertCommand(TxFilePos{line, 0}, "Z", true), nullptr), nullptr);
            break;
        }
        case Step::kUndo: ASSERT_NE(doc_.Undo(nullptr), nullptr); break;
        case Step::kRedo: ASSERT_NE(doc_.Redo(nullptr), nullptr); break;
        case Step::kSave: ASSERT_TRUE(doc_.OnSaveDocument(path_)); break;
        }
    }

    // Walks the linked lines from the head and counts along to get the indexes.
    std::vector<int> Marked() {
        std::vector<int> lines;
        int index = 0;
        for (TxTextLine* line = doc_.Head(); line; line = line->next, ++index) {
            if (line->IsChanged()) lines.push_back(index);
        }
        return lines;
    }

    TxEditorDoc doc_;
    std::string path_;

private:
    int savedOption_ = 0;
};

TEST_P(SavedTextMarks, FollowTheModifiedFlag) {
    // The marks must start empty, or those left from loading would be taken for the work of the
    // first step.
    ASSERT_EQ(Marked(), std::vector<int>{});
    int number = 0;
    for (const After& after : GetParam().steps) {
        Run(after.step);
        SCOPED_TRACE("step " + std::to_string(++number));
        EXPECT_EQ(doc_.IsModified(), after.modified);
        EXPECT_EQ(Marked(), after.marked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SavedTextMarks,
    ::testing::Values(
        MarksCase{"UndoToTheLoadedTextAndRedo",
                  {{Step::kTypeOnLine3, true, {2}}, {Step::kUndo, false, {}}, {Step::kRedo, true, {2}},
                   {Step::kUndo, false, {}}}},
        MarksCase{"UndoAnEditAfterASave",
                  {{Step::kTypeOnLine1, true, {0}}, {Step::kSave, false, {}}, {Step::kTypeOnLine3, true, {2}},
                   {Step::kUndo, false, {}}, {Step::kRedo, true, {2}}}},
        MarksCase{"UndoPastTheSaveAndRedoBackToIt",
                  {{Step::kTypeOnLine1, true, {0}}, {Step::kSave, false, {}}, {Step::kUndo, true, {0}},
                   {Step::kRedo, false, {}}}},
        MarksCase{"TwoEditsUndoneOneByOne",
                  {{Step::kTypeOnLine1, true, {0}}, {Step::kTypeOnLine3, true, {0, 2}}, {Step::kUndo, true, {0, 2}},
                   {Step::kUndo, false, {}}, {Step::kRedo, true, {0}}, {Step::kRedo, true, {0, 2}}}}),
    [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

// With the option off, reaching the saved text leaves the marks as they were.
TEST_F(SavedTextMarks, StayWithTheOptionOff) {
    // Set after SetUp has turned the option on; TearDown restores the value from before both.
    g_optClearMarksOnSave = 0;
    Run(Step::kTypeOnLine3);
    Run(Step::kUndo);
    EXPECT_FALSE(doc_.IsModified());
    // The text equals the file again and the flag is clear, yet the mark from typing remains.
    EXPECT_EQ(Marked(), std::vector<int>{2});
}

}  // namespace
