// Commands and undo steps whose positions no longer fit the text: refused with the text untouched,
// never a read past a line; and a model walk that mixes such positions into ordinary editing.
#include "document/commands/DeleteCommand.h"
#include "document/EditorDoc.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/MultiReplaceCommand.h"
#include "document/commands/ReplaceCommand.h"

#include "DocTestUtil.h"
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using doctest_util::BytesOf;
using doctest_util::LinesOf;
using doctest_util::Load;
using doctest_util::ParseStream;

// Runs insert, delete and replace commands, and recorded undo and redo steps, with positions that
// may not fit the document, then compares the return value, the bytes and the history with what
// they should be. The table covers single commands on a fixed text. Two hand-built tests make
// positions go out of date, one through direct deletions and one through a replace-all. The random
// walk keeps its own string copy of the text and decides from that copy alone which positions fit.
// Each test first installs this presenter, so a message box raised by a refusal is answered
// without a user.
int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// The member initializer installs AnswerOk and keeps the presenter that was set before; the
// destructor puts that one back. Tests declare it ahead of their documents, so it is still in
// force while those are destroyed.
struct MessageScope {
    MessagePresenter saved = SetMessagePresenter(AnswerOk);
    ~MessageScope() { SetMessagePresenter(saved); }
};

// "aあい" CR LF "b": あ and い are double-byte, the first line is 5 bytes long.
const std::string kText = "aあい\r\nb";

// An insert reads only a, so its rows leave b empty; delete and replace take a to b.
struct RefusedCase {
    const char* name;
    int kind;  // 0 insert, 1 delete, 2 replace
    TxFilePos a, b;
};

class RefusedCommandTest : public ::testing::TestWithParam<RefusedCase> {};

// A refusal has to leave no trace: not only the same bytes, but no undo step, no counted change
// and no modified flag.
TEST_P(RefusedCommandTest, LeavesTextAndHistoryAlone) {
    const RefusedCase& c = GetParam();
    MessageScope messages;
    TxEditorDoc doc;
    Load(doc, kText);
    // The casts give the branches of the conditional a common type, since pointers to different
    // command classes don't convert to each other.
    TxEditorCommand* command = c.kind == 0   ? static_cast<TxEditorCommand*>(new TxEditorInsertCommand(c.a, "x\r\n", true))
                               : c.kind == 1 ? static_cast<TxEditorCommand*>(new TxEditorDeleteCommand(c.a, c.b, true))
                                             : new TxEditorReplaceCommand(c.a, c.b, "x", false);
    EXPECT_EQ(doc.ExecuteCommand(command, nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), kText);
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_EQ(doc.ChangeCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandTest,
    ::testing::Values(RefusedCase{"InsertPastLineEnd", 0, {0, 6}, {}},
                      RefusedCase{"InsertInsideDoubleByte", 0, {0, 2}, {}},
                      RefusedCase{"InsertBelowLastLine", 0, {2, 0}, {}},
                      RefusedCase{"InsertBeforeLineStart", 0, {0, -1}, {}},
                      RefusedCase{"DeleteToPastLineEnd", 1, {0, 1}, {0, 9}},
                      RefusedCase{"DeleteFromInsideDoubleByte", 1, {0, 4}, {1, 1}},
                      RefusedCase{"DeleteToMissingLine", 1, {0, 0}, {5, 0}},
                      RefusedCase{"ReplaceEndingInsideDoubleByte", 2, {0, 0}, {0, 2}},
                      RefusedCase{"ReplaceFromPastLineEnd", 2, {0, 7}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text changed behind the list's back: the recorded range of the last step no longer fits it.
TEST(StalePositionTest, UndoAndRedoRefuseARangeTheTextNoLongerHolds) {
    MessageScope messages;
    TxEditorDoc doc;
    Load(doc, "abcdef");
    // Appending to the 6-byte line gives "abcdef", CR LF, "xyz". Undo has to remove exactly that
    // recorded range.
    ASSERT_NE(doc.ExecuteCommand(new TxEditorInsertCommand({0, 6}, "\r\nxyz", false), nullptr), nullptr);
    ASSERT_TRUE(doc.DeleteText({0, 2}, {1, 2}));  // "abz": the insert's range (0,6)-(1,3) is gone
    EXPECT_EQ(doc.Undo(nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), "abz");
    // A refused undo leaves its step on the list instead of dropping it.
    EXPECT_TRUE(doc.CanUndo());

    TxEditorDoc redo;
    Load(redo, "abcdef");
    // This deletes "bcde" and the undo brings it back, which leaves a redo step for (0,1)-(0,5).
    // In the later "ef" the start offset 1 still fits, so the end alone must cause the refusal.
    ASSERT_NE(redo.ExecuteCommand(new TxEditorDeleteCommand({0, 1}, {0, 5}, false), nullptr), nullptr);
    ASSERT_NE(redo.Undo(nullptr), nullptr);
    ASSERT_TRUE(redo.DeleteText({0, 0}, {0, 4}));  // "ef": the deletion's end (0,5) lies past the line
    EXPECT_EQ(redo.Redo(nullptr), nullptr);
    EXPECT_EQ(BytesOf(redo), "ef");
    EXPECT_TRUE(redo.CanRedo());
}

// A caret left at the old end of a line that replace-all shortened: the Enter typed there is refused,
// the Enter at the line's real end undoes to the bytes before it.
TEST(StalePositionTest, EnterAtTheOldLineEndAfterReplaceAll) {
    MessageScope messages;
    TxEditorDoc doc;
    const std::string line = "日本語のテキストです。ASCII text here.";
    // Counted in bytes: 11 double-byte characters and 16 single-byte ones make 38. Removing
    // "ASCII" moves the line end to 33.
    const int oldEnd = static_cast<int>(line.size());
    Load(doc, line + "\r\nnext\r\n");
    TxFilePos end;
    doc.GetEndPosition(&end);
    ASSERT_NE(doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, "ASCII", "", 1, 0, 0), nullptr), nullptr);
    const std::string replaced = BytesOf(doc);
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorInsertCommand({0, oldEnd}, "\r\n", true), nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), replaced);
    // Offset 33 is the end after the replacement. The first undo takes out this line break, the
    // second reverts the replace-all. Had the refused Enter left a step of its own, two undos
    // would not reach the original text.
    ASSERT_NE(doc.ExecuteCommand(new TxEditorInsertCommand({0, oldEnd - 5}, "\r\n", true), nullptr), nullptr);
    ASSERT_NE(doc.Undo(nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), replaced);
    ASSERT_NE(doc.Undo(nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), line + "\r\nnext\r\n");
}

// Whether offset is a character start of a line of the model (the line's text without its break).
bool ModelAccepts(const doctest_util::Lines& lines, const TxFilePos& pos) {
    // The line bounds come first, because the next statement indexes lines with pos.line.
    if (pos.line < 0 || pos.line >= static_cast<int>(lines.size()) || pos.offset < 0) return false;
    const std::string& text = lines[pos.line].first;
    // Steps by whole characters from the line start. In "aあい" it visits 0, 1, 3 and 5: offset 2 is
    // jumped over and ends at 3, offset 6 stops at 5, and both fail the final comparison, while 5
    // itself passes.
    int at = 0;
    while (at < pos.offset && at < static_cast<int>(text.size())) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // These ranges are the Shift JIS lead bytes. A lead byte that is the last byte of the line
        // counts as one character, so the walk can't step past the end.
        at += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && at + 1 < static_cast<int>(text.size()) ? 2 : 1;
    }
    return at == pos.offset;
}

// Any position near the text: a character start, a trail byte, the line end and past it, a line
// beyond the last, or one remembered from an earlier state of the text.
TxFilePos RandomPosition(TxEditorDoc& doc, std::mt19937& random, const std::vector<TxFilePos>& remembered) {
    // With nothing remembered yet, case 0 falls through to case 1.
    switch (random() % 6) {
    case 0:
        if (!remembered.empty()) return remembered[random() % remembered.size()];
        [[fallthrough]];
    case 1: {
        // The line may equal LineCount, one below the last, and the offset runs from -1 to 6.
        const int line = static_cast<int>(random() % (doc.LineCount() + 1));
        return {line, static_cast<int>(random() % 8) - 1};
    }
    default: {
        const int line = static_cast<int>(random() % doc.LineCount());
        TxTextLine* record = doc.GetLine(line);
        // Offsets 0 to length + 1: the line end is included, and so is one byte past it.
        return {line, static_cast<int>(random() % (record->length + 2))};
    }
    }
}

// Here refusal must be exact: a position that fits has to be accepted just as surely as a stale
// one has to be refused.
TEST(StalePositionModelTest, RandomStaleAndBoundaryPositionsAreRefusedExactly) {
    MessageScope messages;
    // Separate CR and LF pieces can land next to each other; the document's lines must then still
    // match a fresh parse of the bytes.
    static const char* const pieces[] = {"a", "漢", "ｱ", "\r\n", "\n", "\r", "かな", " "};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        TxEditorDoc doc;
        std::string model = "aあい\r\n漢字かな\r\nｱｲｳ\n\rend";
        Load(doc, model);
        const std::string original = model;
        // Even seeds run with word wrap at width 6, and the expected results are the same as
        // without it.
        if (seed % 2 == 0) doc.Relayout(layout_flags::kWordWrap | layout_flags::kHangLineStart, 6);
        // states[n] is the text after n changes, so ChangeCount read after an undo or redo picks
        // the expected text.
        std::vector<std::string> states{model};
        std::vector<TxFilePos> remembered;
        int refused = 0;
        for (int step = 0; step < 2000; ++step) {
            // 0 is undo and 1 redo where possible; otherwise they join 2 to 4 as inserts. 5 to 7
            // delete, 8 and 9 replace.
            const int op = static_cast<int>(random() % 10);
            if (op == 0 && doc.CanUndo()) {
                ASSERT_NE(doc.Undo(nullptr), nullptr) << "seed " << seed << " step " << step;
                model = states[doc.ChangeCount()];
            } else if (op == 1 && doc.CanRedo()) {
                ASSERT_NE(doc.Redo(nullptr), nullptr) << "seed " << seed << " step " << step;
                model = states[doc.ChangeCount()];
            } else {
                TxFilePos a = RandomPosition(doc, random, remembered);
                TxFilePos b = op < 5 ? a : RandomPosition(doc, random, remembered);
                // The model edit below uses to - from as a length, so a must not come after b.
                OrderPositions(&a, &b);
                remembered.push_back(random() % 2 ? a : b);
                if (remembered.size() > 16) remembered.erase(remembered.begin());
                const doctest_util::Lines lines = ParseStream(model);
                const bool fits = ModelAccepts(lines, a) && ModelAccepts(lines, b);
                std::string text;
                for (int n = 1 + random() % 2; n > 0; --n) text += pieces[random() % 8];
                TxEditorCommand* command = op < 5   ? static_cast<TxEditorCommand*>(new TxEditorInsertCommand(a, text, op < 3))
                                           : op < 8 ? static_cast<TxEditorCommand*>(new TxEditorDeleteCommand(a, b, op < 7))
                                                    : new TxEditorReplaceCommand(a, b, text, false);
                // Turns the positions into byte indexes of the model, breaks included. This has to
                // happen before the command runs, while the document still holds the text they
                // refer to, and only for positions that fit.
                const int from = fits ? doc.GetRangeLength({0, 0}, a) : 0;
                const int to = op < 5 ? from : fits ? doc.GetRangeLength({0, 0}, b) : 0;
                // A deletion is a replacement by nothing in the model.
                if (op >= 5 && op < 8) text.clear();
                const bool executed = doc.ExecuteCommand(command, nullptr) != nullptr;
                // This also demands that deleting an empty range at a valid position succeeds.
                ASSERT_EQ(executed, fits) << "seed " << seed << " step " << step;
                if (!fits) ++refused;
                if (executed) {
                    model.replace(from, to - from, text);
                    // Cuts off the states of undone changes that a new edit replaces. After five
                    // changes and two undos the next edit makes the count 4, so six states shrink
                    // to five and the last is overwritten.
                    states.resize(doc.ChangeCount() + 1);
                    states[doc.ChangeCount()] = model;
                }
            }
            ASSERT_EQ(BytesOf(doc), model) << "seed " << seed << " step " << step;
            ASSERT_EQ(LinesOf(doc), ParseStream(model)) << "seed " << seed << " step " << step;
        }
        // Makes sure the walk really met refusals; without them the comparison above would prove
        // little.
        EXPECT_GT(refused, 100) << "seed " << seed;
        // Undo ends the loop with null both at the start of the history and on a refusal; the byte
        // comparison tells the two apart.
        while (doc.Undo(nullptr)) {}
        EXPECT_EQ(BytesOf(doc), original) << "seed " << seed;
        while (doc.Redo(nullptr)) {}
        EXPECT_EQ(BytesOf(doc), states.back()) << "seed " << seed;
    }
}

}  // namespace
