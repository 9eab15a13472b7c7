// Line list against a vector model: access by index and row, insert, remove, the cursor cache, the pool.
#include "document/LineList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Exposes the row bookkeeping a layout does, so rows can be varied without one.
class TestLineList : public TxLineList {
public:
    // SetLineRows takes both the index and the line at that index, and the two must agree. GetLine
    // also moves the cursor cache to this line, so the row change is made with the cache on the
    // line itself.
    void SetRows(int index, int rows) {
        SetLineRows(index, GetLine(index), rows);
    }
    TxTextLine* BreakLine() const { return breakLine; }
    // Builds the checkpoint index on demand, so a test can have it in place before its edits
    // start.
    void BuildIndex() { RebuildLineIndex(); }
    bool IndexBuilt() const { return lineIndex.IsBuilt(); }
    void SetBreakLine(TxTextLine* line) { breakLine = line; }
};

// The length field decides where the text ends, so the result does not depend on a closing zero
// byte.
std::string TextOf(TxTextLine* line) { return std::string(line->Text(), line->length); }

// The expected state of one line. Rows is at least 1 in every model here, which the row search in
// CheckAgainstModel needs to have a valid row to look for.
struct ModelLine {
    std::string text;
    int rows;
};

// Needs a model with at least one line, since its size and its row total are used as divisors. A
// failed ASSERT leaves only this function, so callers with a loop test HasFatalFailure afterwards.
void CheckAgainstModel(TestLineList& list, const std::vector<ModelLine>& model, std::mt19937& random) {
    ASSERT_EQ(list.LineCount(), static_cast<int>(model.size()));
    int total = 0;
    for (const ModelLine& m : model) total += m.rows;
    ASSERT_EQ(list.RowCount(), total);
    // Each round looks up by index and then by row, so every search starts from the cache position
    // the one before it left behind, near or far, in either direction.
    for (int probe = 0; probe < 8; ++probe) {
        int index = static_cast<int>(random() % model.size());
        TxTextLine* line = list.GetLine(index);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(TextOf(line), model[index].text);
        int firstRow = 0;
        for (int i = 0; i < index; ++i) firstRow += model[i].rows;
        ASSERT_EQ(list.CacheIndex(), index);
        ASSERT_EQ(list.CacheRow(), firstRow);

        int row = static_cast<int>(random() % total);
        // A value no correct answer can have, so a lookup that leaves the output unset is caught.
        int rowInLine = -1;
        line = list.GetLineByRow(row, &rowInLine);
        int expectedLine = 0;
        int start = 0;
        while (start + model[expectedLine].rows <= row) start += model[expectedLine++].rows;
        ASSERT_EQ(TextOf(line), model[expectedLine].text);
        ASSERT_EQ(list.CacheIndex(), expectedLine);
        ASSERT_EQ(list.CacheRow(), start);
        ASSERT_EQ(rowInLine, row - start);
    }
    // Positions just outside the list give null instead of the nearest line: one past the last
    // line, minus one, and one past the last row.
    EXPECT_EQ(list.GetLine(list.LineCount()), nullptr);
    EXPECT_EQ(list.GetLine(-1), nullptr);
    EXPECT_EQ(list.GetLineByRow(list.RowCount()), nullptr);
    EXPECT_EQ(list.Head()->prev, nullptr);
    EXPECT_EQ(list.Tail()->next, nullptr);
}

TEST(LineListTest, FreshListHasOneEmptyLineAndNoBlock) {
    TxLineList list;
    // Starts from values other than zero, so the check passes only if GetEndPosition writes both
    // fields.
    TxFilePos end{5, 5};
    list.GetEndPosition(&end);
    EXPECT_EQ(end, (TxFilePos{0, 0}));
    EXPECT_EQ(list.LineCount(), 1);
    EXPECT_EQ(list.Head()->Terminator(), kLineEndNone);
    // The first line needs no pool block, as its record belongs to the list itself.
    EXPECT_EQ(list.PoolBlockCount(), 0);
}

TEST(LineListTest, RandomOperationsMatchModel) {
    std::mt19937 random(1234);
    TestLineList list;
    // A fresh list already holds one empty line of one row, so the model starts with the same.
    std::vector<ModelLine> model{{"", 1}};
    int serial = 0;
    for (int step = 0; step < 3000; ++step) {
        int op = static_cast<int>(random() % 4);
        // Half of the draws insert, a quarter remove and a quarter change rows. With a single line
        // left every draw inserts, so the list never becomes empty and the divisions by the
        // model's size stay valid.
        if (op <= 1 || model.size() < 2) {
            // The extra 1 lets the index equal the line count, which appends.
            int index = static_cast<int>(random() % (model.size() + 1));
            std::string text = "line" + std::to_string(serial++);
            TxTextLine* line = list.InsertLine(index);
            line->InsertBytes(0, static_cast<int>(text.size()), text.data());
            model.insert(model.begin() + index, ModelLine{text, 1});
        } else if (op == 2) {
            int index = static_cast<int>(random() % model.size());
            list.RemoveLine(index);
            model.erase(model.begin() + index);
        } else {
            int index = static_cast<int>(random() % model.size());
            int rows = 1 + static_cast<int>(random() % 5);
            list.SetRows(index, rows);
            model[index].rows = rows;
        }
        CheckAgainstModel(list, model, random);
        if (HasFatalFailure()) return;
    }
}

// Far jumps go through the checkpoint index: edits clustered in one span (which outgrows it),
// removals that empty whole spans, row changes, appends and a reorder must all keep it right.
TEST(LineListTest, IndexedListMatchesModelThroughEdits) {
    std::mt19937 random(99);
    TestLineList list;
    std::vector<ModelLine> model{{"", 1}};
    int serial = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = "start" + std::to_string(serial++);
        TxTextLine* line = list.InsertLine(list.LineCount());
        line->InsertBytes(0, static_cast<int>(text.size()), text.data());
        model.push_back(ModelLine{text, 1});
    }
    // The index is built once the 3001 lines are there, so every edit below has to keep an
    // existing index right instead of starting without one.
    list.BuildIndex();
    ASSERT_TRUE(list.IndexBuilt());
    const int hotSpot = 1500;
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(random() % 6);
        const int size = static_cast<int>(model.size());
        if (op <= 1) {
            // Op 0 keeps inserting at one place to overfill a single span, while op 1 spreads its
            // inserts over the whole list, the end included.
            int index = op == 0 ? hotSpot : static_cast<int>(random() % (size + 1));
            // Removals take 100 lines at a time and soon bring the list below 1500 lines, so the
            // hot spot is then moved to the end.
            if (index > size) index = size;
            std::string text = "line" + std::to_string(serial++);
            TxTextLine* line = list.InsertLine(index);
            line->InsertBytes(0, static_cast<int>(text.size()), text.data());
            model.insert(model.begin() + index, ModelLine{text, 1});
        } else if (op == 2 && size > 300) {
            // A run of 100 removals empties at least one span.
            const int index = static_cast<int>(random() % (size - 200));
            // The same index is removed each time because the following lines move up. The index
            // is at most size - 201, so all 100 removals stay inside the list, and more than 200
            // lines are left.
            for (int i = 0; i < 100; ++i) {
                list.RemoveLine(index);
                model.erase(model.begin() + index);
            }
        } else if (op == 3 && step % 500 == 0) {
            // Contents move between positions, the way a sort relinks them.
            TxTextLine* a = list.GetLine(10);
            TxTextLine* b = list.GetLine(size - 10);
            // Text pointer, length, rows and flags change places while the links stay, so the
            // records keep their positions and only their contents move.
            std::swap(a->heapText, b->heapText);
            std::swap(a->length, b->length);
            std::swap(a->rows, b->rows);
            std::swap(a->flags, b->flags);
            std::swap(model[10], model[size - 10]);
            list.LinesReordered();
        } else {
            // Also reached by op 2 when the list has 300 lines or fewer, and by op 3 on the steps
            // that do not swap.
            const int index = static_cast<int>(random() % size);
            const int rows = 1 + static_cast<int>(random() % 5);
            list.SetRows(index, rows);
            model[index].rows = rows;
        }
        CheckAgainstModel(list, model, random);
        if (HasFatalFailure()) return;
    }
}

TEST(LineListTest, RemovingLastLineMovesCacheToNewLast) {
    TestLineList list;
    list.InsertLine(1);
    list.InsertLine(2);
    list.SetRows(0, 3);
    list.SetRows(1, 2);
    list.RemoveLine(2);
    EXPECT_EQ(list.CacheLine(), list.Tail());
    EXPECT_EQ(list.CacheIndex(), 1);
    EXPECT_EQ(list.CacheRow(), 3);
}

TEST(LineListTest, RemovingTheBreakLineClearsIt) {
    TestLineList list;
    TxTextLine* second = list.InsertLine(1);
    list.SetBreakLine(second);
    // The removed record may be used again for another line, so a pointer kept to it would then
    // mean the wrong line.
    list.RemoveLine(1);
    EXPECT_EQ(list.BreakLine(), nullptr);
}

TEST(LineListTest, PoolBlocksHold204AndResetReusesInnerRecord) {
    TxLineList list;
    // The list's own record holds the line it began with, so these 204 insertions take 204 pool
    // records and fill the first block exactly; the next insertion needs a second block.
    for (int i = 0; i < 204; ++i) list.InsertLine(list.LineCount());
    EXPECT_EQ(list.PoolBlockCount(), 1);
    list.InsertLine(0);
    EXPECT_EQ(list.PoolBlockCount(), 2);
    // After a reset the list is back to its one inner record, so no block is left, and the text
    // length must be 0 again whatever the record held before.
    list.ResetLines();
    EXPECT_EQ(list.PoolBlockCount(), 0);
    EXPECT_EQ(list.LineCount(), 1);
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Head()->length, 0);
}

// Lines stored as a load stores them, with the memory for a large file expected ahead.
std::vector<std::string> LoadLines(TxLineList& list, int count, std::size_t fileSize) {
    // The fixed seed makes every call produce the same lines, so a second load into the same list
    // is comparable with the first.
    std::mt19937 random(7);
    std::vector<std::string> model;
    std::size_t read = 0;
    list.ExpectLoad(0, fileSize);
    for (int i = 0; i < count; ++i) {
        std::string text(random() % 1000, static_cast<char>('a' + i % 26));
        if (!text.empty()) text[0] = static_cast<char>('0' + i % 10);
        // The text goes into the empty last line and a new empty line is added behind it, so the
        // list ends with one line more than count; the model gets its matching empty entry after
        // the loop.
        list.StoreLoadedText(list.Tail(), text.data(), static_cast<int>(text.size()));
        list.InsertLine(list.LineCount());
        model.push_back(text);
        // The 2 stands for the CR LF each line would take in a file.
        read += text.size() + 2;
        if (i % 4000 == 0) list.ExpectLoad(read, fileSize);
    }
    list.EndLoad();
    model.emplace_back();
    return model;
}

TEST(LineListTest, LoadedLinesInMemoryMadeAheadMatchTheModelAndSurviveAReset) {
    TestLineList list;
    // About 12 MB, told as a file of 80 MB, so helpers run and are still busy at the end.
    const int count = 24000;
    const std::size_t told = 80u << 20;
    // A shorter load comes first and is thrown away by the reset, so the load that is checked
    // starts on a list whose storage has already been used and given back.
    LoadLines(list, count / 10, told);
    list.ResetLines();
    const std::vector<std::string> model = LoadLines(list, count, told);
    ASSERT_EQ(list.LineCount(), static_cast<int>(model.size()));
    int index = 0;
    // Follows the next links from the head, which reads every line once and checks the chain
    // itself without the cache or the index.
    for (TxTextLine* line = list.Head(); line; line = line->next, ++index) {
        ASSERT_EQ(TextOf(line), model[index]) << index;
    }
    // An edit moves a loaded line to storage of its own as before.
    TxTextLine* line = list.GetLine(count / 2);
    // Copied before the edit, since inserting can move the text away from where it was loaded.
    const std::string before = TextOf(line);
    line->InsertBytes(0, 3, "xyz");
    EXPECT_EQ(TextOf(line), "xyz" + before);
}

// Where a list's inner record (the one a fresh list starts with) is when two lists swap.
enum class InnerRecord { kFreshHead, kHeadWithText, kFree, kInTheMiddle };

struct SwapCase {
    const char* name;
    InnerRecord inner;
};

const SwapCase kSwapCases[] = {
    {"FreshHead", InnerRecord::kFreshHead},
    {"HeadWithText", InnerRecord::kHeadWithText},
    {"Free", InnerRecord::kFree},
    {"InTheMiddle", InnerRecord::kInTheMiddle},
};

// Fills a list and returns the matching model. The tag goes into the text, so after a swap a line
// shows which list it came from. The first two cases return early, before any pool record is used.
std::vector<ModelLine> Fill(TestLineList& list, InnerRecord inner, const std::string& tag) {
    std::vector<ModelLine> model{{"", 1}};
    auto insert = [&](int index, const std::string& text) {
        TxTextLine* line = list.InsertLine(index);
        if (text.size() > 4) list.StoreLoadedText(line, text.data(), static_cast<int>(text.size()));
        else line->InsertBytes(0, static_cast<int>(text.size()), text.data());
        model.insert(model.begin() + index, ModelLine{text, 1});
    };
    if (inner == InnerRecord::kFreshHead) return model;
    list.Head()->InsertBytes(0, 2, "ab");
    model[0].text = "ab";
    if (inner == InnerRecord::kHeadWithText) return model;
    // More than the 204 records of one block, so the list being swapped owns at least two.
    for (int i = 0; i < 300; ++i) insert(static_cast<int>(model.size()), tag + " loaded line " + std::to_string(i));
    if (inner == InnerRecord::kFree) {
        list.RemoveLine(0);
        model.erase(model.begin());
        list.RemoveLine(5);
        model.erase(model.begin() + 5);
    } else {
        // Each insertion at 0 pushes the inner record one place back, so it ends at index 3 with
        // neighbours on both sides whose links must be put right by a swap.
        for (int i = 0; i < 3; ++i) insert(0, tag + std::to_string(i));
    }
    return model;
}

// Inserts and removes at random, checking against the model, so every link and free record is used.
void EditAgainstModel(TestLineList& list, std::vector<ModelLine>& model, std::mt19937& random) {
    for (int step = 0; step < 400; ++step) {
        const int index = static_cast<int>(random() % model.size());
        // Two steps of three insert and the third removes, unless only one line is left. The index
        // is below the size, so new lines go in front of an existing one.
        if (step % 3 != 0 || model.size() < 2) {
            const std::string text = "edit" + std::to_string(step);
            list.InsertLine(index)->InsertBytes(0, static_cast<int>(text.size()), text.data());
            model.insert(model.begin() + index, ModelLine{text, 1});
        } else {
            list.RemoveLine(index);
            model.erase(model.begin() + index);
        }
        CheckAgainstModel(list, model, random);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every state of the inner record in one list is paired with every state in the other, 16 pairs in
// all, since the inner record cannot change lists as pool blocks can.
class LineListSwap : public ::testing::TestWithParam<std::tuple<SwapCase, SwapCase>> {};

TEST_P(LineListSwap, EachListHoldsTheOthersLinesAndEditsOn) {
    const auto& [first, second] = GetParam();
    std::mt19937 random(5);
    TestLineList a;
    TestLineList b;
    std::vector<ModelLine> modelA = Fill(a, first.inner, "a");
    std::vector<ModelLine> modelB = Fill(b, second.inner, "b");
    a.SwapLines(b);
    // The models stay where they were, so each list is compared with the model of the other one.
    CheckAgainstModel(a, modelB, random);
    CheckAgainstModel(b, modelA, random);
    // Looking up lines is not enough: a link or free record that still belongs to the other list
    // may only show when lines are inserted and removed, so both lists are edited in turn.
    EditAgainstModel(a, modelB, random);
    EditAgainstModel(b, modelA, random);
    // The blocks a holds now came from b, and the reset must release them and return to a's own
    // inner record.
    a.ResetLines();
    EXPECT_EQ(a.LineCount(), 1);
    EXPECT_EQ(a.PoolBlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(InnerRecords, LineListSwap,
                         ::testing::Combine(::testing::ValuesIn(kSwapCases), ::testing::ValuesIn(kSwapCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "With" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
