// Raw text edits across lines: inserts with breaks, deletes, ranges, against a model of lines.
#include "document/EditorDoc.h"

#include "DocTestUtil.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using doctest_util::BytesOf;
using doctest_util::Lines;
using doctest_util::LinesOf;
using doctest_util::Load;

// One insertion and the state it must leave. The number beside an expected line is its terminator:
// 0 for none, 1 for CR, 2 for LF, 3 for CR LF. The end is the position just past the text that
// really went in, and complete is what InsertText must return, false when the text had to be cut.
struct InsertCase {
    const char* name;
    std::string initial;
    TxFilePos at;
    std::string inserted;
    Lines expected;
    TxFilePos end;
    bool complete;
};

class InsertTextTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertTextTest, SplitsLinesAndReportsEnd) {
    const InsertCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.initial);
    TxFilePos end;
    EXPECT_EQ(doc.InsertText(c.at, &end, static_cast<int>(c.inserted.size()), c.inserted.data()), c.complete);
    EXPECT_EQ(LinesOf(doc), c.expected);
    EXPECT_EQ(end, c.end);
    // Nothing has wrapped the text, so a line is one row, and the lines a split adds must be added
    // to the row total as well.
    EXPECT_EQ(doc.RowCount(), doc.LineCount());
}

// Ten bytes short of the 65000 a line may hold. Of twenty inserted bytes ten fit; after nine, only
// one byte is left, which cannot take a two-byte kanji, so the line stops at 64999 instead of
// keeping half a character.
const std::string kNearlyFull(64990, 'x');

INSTANTIATE_TEST_SUITE_P(Cases, InsertTextTest, ::testing::Values(
    InsertCase{"BreakInsideLine", "a\nb\nc\n0123456789\r", {3, 5}, "a\r\nb",
               {{"a", 2}, {"b", 2}, {"c", 2}, {"01234a", 3}, {"b56789", 1}, {"", 0}}, {4, 1}, true},
    InsertCase{"LoneCrAtLineEnd", "ab", {0, 2}, "\r", {{"ab", 1}, {"", 0}}, {1, 0}, true},
    InsertCase{"CrLfAtLineEnd", "ab", {0, 2}, "\r\n", {{"ab", 3}, {"", 0}}, {1, 0}, true},
    InsertCase{"LfThenCr", "ab", {0, 1}, "\n\r", {{"a", 2}, {"", 1}, {"b", 0}}, {2, 0}, true},
    InsertCase{"CutAtLimit", kNearlyFull, {0, 0}, std::string(20, 'y'),
               {{std::string(10, 'y') + kNearlyFull, 0}}, {0, 10}, false},
    InsertCase{"CutDropsStraddlingKanji", kNearlyFull, {0, 64990}, "yyyyyyyyy漢字",
               {{kNearlyFull + "yyyyyyyyy", 0}}, {0, 64999}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteTextTest, WholeLinesKeepSurvivorsChangedBit) {
    TxEditorDoc doc;
    Load(doc, "0\n1\n2\n3\n4\n5\r\n6");
    for (TxTextLine* line = doc.Head(); line; line = line->next) line->flags &= ~line_flags::kChanged;
    EXPECT_TRUE(doc.DeleteText({2, 0}, {5, 0}));
    EXPECT_EQ(LinesOf(doc), (Lines{{"0", 2}, {"1", 2}, {"5", 3}, {"6", 0}}));
    EXPECT_FALSE(doc.GetLine(2)->IsChanged());
}

// "he" of the first line joins "ld" of the second, and the marks set on the first line must stay
// with the joined one.
TEST(DeleteTextTest, JoinKeepsBookmarkOfNonBlankHead) {
    TxEditorDoc doc;
    Load(doc, "hello\nworld\n");
    doc.GetLine(0)->SetBookmark(1);
    doc.GetLine(0)->SetLineMark(3);
    EXPECT_TRUE(doc.DeleteText({0, 2}, {1, 3}));
    EXPECT_EQ(LinesOf(doc), (Lines{{"held", 2}, {"", 0}}));
    EXPECT_EQ(doc.GetLine(0)->Bookmark(), 1);
    EXPECT_EQ(doc.GetLine(0)->LineMark(), 3);
}

// The join would hold 30001 bytes of the first line and 35000 of the second, 65001 in all, one
// over the limit. The refusal must come before anything is removed, so both lines are still there.
TEST(DeleteTextTest, JoinOverLimitIsRefused) {
    TxEditorDoc doc;
    Load(doc, std::string(40000, 'a') + "\n" + std::string(40000, 'b'));
    EXPECT_FALSE(doc.DeleteText({0, 30001}, {1, 5000}));
    EXPECT_EQ(doc.LineCount(), 2);
    // Filled beforehand so that the last check can tell a string emptied by the refused cut from
    // one that was not written.
    std::string cut = "untouched";
    EXPECT_FALSE(doc.CutRange({0, 30001}, {1, 5000}, cut));
    EXPECT_TRUE(cut.empty());
}

struct RangeCase {
    const char* name;
    std::string text;
    TxFilePos a, b;
    bool forceCrLf;
    int length;
    std::string copied;
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, LengthAndCopyAgree) {
    const RangeCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    EXPECT_EQ(doc.GetRangeLength(c.a, c.b, c.forceCrLf), c.length);
    // Swapping the ends only turns the sign of the length; the text copied is the same in either
    // order.
    EXPECT_EQ(doc.GetRangeLength(c.b, c.a, c.forceCrLf), -c.length);
    EXPECT_EQ(doc.GetRangeText(c.b, c.a, c.forceCrLf), c.copied);
}

// Terminators count as text. From offset 2 of the ten digits to offset 3 of the next line is 8 + 1
// + 3 = 12 with LF, and 13 when the break is forced to CR LF.
INSTANTIATE_TEST_SUITE_P(Cases, RangeTest, ::testing::Values(
    RangeCase{"CrLfLine", "0123456789\r\nabcdef", {0, 2}, {1, 3}, false, 13, "23456789\r\nabc"},
    RangeCase{"LfLine", "0123456789\nabcdef", {0, 2}, {1, 3}, false, 12, "23456789\nabc"},
    RangeCase{"LfLineForced", "0123456789\nabcdef", {0, 2}, {1, 3}, true, 13, "23456789\r\nabc"},
    RangeCase{"MiddleLines", "a\rb\nc", {0, 0}, {2, 1}, false, 5, "a\rb\nc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is compared only when ok is true; otherwise the position must still be the one in
// from.
struct OffsetCase {
    const char* name;
    TxFilePos from;
    int count;
    bool ok;
    TxFilePos to;
};

class OffsetPositionTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetPositionTest, CountsTerminators) {
    TxEditorDoc doc;
    Load(doc, "ab\r\ncd\ref");
    TxFilePos pos = GetParam().from;
    EXPECT_EQ(doc.OffsetPosition(&pos, GetParam().count), GetParam().ok);
    EXPECT_EQ(pos, GetParam().ok ? GetParam().to : GetParam().from);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetPositionTest, ::testing::Values(
    OffsetCase{"OverCrLf", {0, 1}, 3, true, {1, 0}},
    OffsetCase{"InsideCrLf", {0, 1}, 2, false, {}},
    OffsetCase{"BackInsideCrLf", {1, 0}, -1, false, {}},
    OffsetCase{"BackOverCr", {2, 1}, -4, true, {1, 0}},
    OffsetCase{"PastEnd", {2, 0}, 3, false, {}},
    OffsetCase{"BeforeStart", {0, 1}, -2, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The model: lines of (text, terminator), edited the way the document defines raw edits.
struct Model {
    Lines lines{{"", kLineEndNone}};

    // Head and tail are copied before the line is erased. When the bytes hold no break, front and
    // back are the same part, which then becomes head, bytes and tail in that order.
    void Insert(TxFilePos at, const std::string& bytes) {
        Lines parts = doctest_util::ParseStream(bytes);
        std::string head = lines[at.line].first.substr(0, at.offset);
        std::string tail = lines[at.line].first.substr(at.offset);
        int oldEnd = lines[at.line].second;
        parts.front().first = head + parts.front().first;
        parts.back().first += tail;
        parts.back().second = oldEnd;
        lines.erase(lines.begin() + at.line);
        lines.insert(lines.begin() + at.line, parts.begin(), parts.end());
    }
    // Needs from at or before to. The joined line takes the last line's terminator, read before
    // that line is erased; within a single line the erased range is empty. The line at from stays,
    // so the model never runs out of lines.
    void Delete(TxFilePos from, TxFilePos to) {
        std::string joined = lines[from.line].first.substr(0, from.offset) + lines[to.line].first.substr(to.offset);
        int end = lines[to.line].second;
        lines.erase(lines.begin() + from.line + 1, lines.begin() + to.line + 1);
        lines[from.line] = {joined, end};
    }
};

// The line's length is among the starts, so a position at the line end can come up too. The list
// of lines must not be empty.
TxFilePos RandomPos(const Lines& lines, std::mt19937& random) {
    int line = static_cast<int>(random() % lines.size());
    const std::string& text = lines[line].first;
    // Character starts only: the text is ASCII and whole kanji.
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < text.size();) {
        i += (static_cast<unsigned char>(text[i]) >= 0x81) ? 2 : 1;
        starts.push_back(static_cast<int>(i));
    }
    return {line, starts[random() % starts.size()]};
}

// The seed is fixed, so a failing step number comes up again on the next run.
TEST(EditModelTest, RandomInsertsAndDeletesMatchModel) {
    std::mt19937 random(99);
    const char* pieces[] = {"a", "bc", "\r", "\n", "\r\n", "漢", " ", "xyz\r\n\n", "\n\r"};
    TxEditorDoc doc;
    Model model;
    for (int step = 0; step < 4000; ++step) {
        if (random() % 3 != 0 || model.lines.size() < 2) {
            TxFilePos at = RandomPos(model.lines, random);
            std::string bytes;
            for (int n = 1 + random() % 3; n > 0; --n) bytes += pieces[random() % 9];
            TxFilePos end;
            ASSERT_TRUE(doc.InsertText(at, &end, static_cast<int>(bytes.size()), bytes.data()));
            model.Insert(at, bytes);
        } else {
            TxFilePos a = RandomPos(model.lines, random);
            TxFilePos b = RandomPos(model.lines, random);
            // The model's Delete takes ordered ends only, unlike GetRangeText, which the check
            // after each step calls with its ends in either order.
            OrderPositions(&a, &b);
            std::string expected = doc.GetRangeText(a, b);
            std::string cut;
            ASSERT_TRUE(doc.CutRange(a, b, cut));
            EXPECT_EQ(cut, expected);
            model.Delete(a, b);
        }
        ASSERT_EQ(LinesOf(doc), model.lines) << "step " << step;
        ASSERT_EQ(doc.RowCount(), doc.LineCount());
        TxFilePos a = RandomPos(model.lines, random);
        TxFilePos b = RandomPos(model.lines, random);
        ASSERT_EQ(doc.GetRangeText(a, b).size(), static_cast<std::size_t>(std::abs(doc.GetRangeLength(a, b))));
    }
    EXPECT_EQ(BytesOf(doc).size(), static_cast<std::size_t>(doc.GetRangeLength({0, 0}, {doc.LineCount() - 1, doc.Tail()->length})));
}

}  // namespace
