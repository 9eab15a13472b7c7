// Commenting and uncommenting the rows of a rectangle with a C-like scanner: markers at each row's
// span, short rows padded to the left column, comments outside the rectangle's columns left alone.
#include "CommandTestUtil.h"
#include "DocTestUtil.h"
#include "ScannedDoc.h"
#include "support/ShownMessages.h"
#include "settings/OptionVariables.h"
#include "document/commands/CommentCommand.h"
#include "document/commands/UncommentCommand.h"
#include "language/CScanner.h"
#include "support/OptionValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using doctest_util::ScannedDoc;

struct RectangleCommentCase {
    const char* name;
    std::string text;
    TxRect rect;  // display columns left..right, rows top..bottom
    CommentRequest request;
    int spacing;
    std::string result;
    TxFilePos caret;  // the empty selection after the top row's marker
};

class RectangleCommentTest : public ::testing::TestWithParam<RectangleCommentCase> {};

TEST_P(RectangleCommentTest, MarksEveryRow) {
    const RectangleCommentCase& c = GetParam();
    OptionValue spacing(g_optCommentSwitch1, c.spacing), trims(g_optCommentSwitch2, 0);
    TxCScanner scanner;
    ScannedDoc doc(c.text, &scanner);
    doc.SetTabWidth(4);
    TxCommentMarkers markers;
    const char* message = nullptr;
    TxFilePos topLeft;
    doc.DisplayToFilePos(TxDisplayPos{c.rect.top, c.rect.left}, &topLeft);
    ASSERT_TRUE(ChooseCommentMarkers(doc, topLeft, c.request, &markers, &message));
    ASSERT_NE(doc.ExecuteCommand(new TxEditorCommentCommand(c.rect, 1, markers), nullptr), nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
    EXPECT_EQ(doc.HintOrigin(), c.caret);
    EXPECT_EQ(doc.HintCaret(), c.caret);
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Undo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.text);
    doc.Redo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
    EXPECT_EQ(doc.HintCaret(), c.caret);
}

const std::string kRows = "int a;\nx\nint bb;\n";

INSTANTIATE_TEST_SUITE_P(Cases, RectangleCommentTest, ::testing::Values(
    // Row 1 ends at column 1: a tab to the stop at 4, then a blank to column 5.
    RectangleCommentCase{"LineMarkersPadShortRow", kRows, {5, 0, 7, 2}, CommentRequest::Line, 0,
                         "int a//;\nx\t //\nint b//b;\n", {0, 7}},
    RectangleCommentCase{"LineMarkersWithSpacing", kRows, {4, 0, 5, 0}, CommentRequest::Line, 1,
                         "int // a;\nx\nint bb;\n", {0, 7}},
    RectangleCommentCase{"BlockMarkersAroundEachSpan", kRows, {4, 0, 5, 2}, CommentRequest::Block, 0,
                         "int /*a*/;\nx\t/**/\nint /*b*/b;\n", {0, 6}},
    // A short row gets both markers with the two blanks of the spacing between them.
    RectangleCommentCase{"BlockShortRowWithSpacing", kRows, {4, 0, 5, 1}, CommentRequest::Block, 1,
                         "int /* a */;\nx\t/*  */\nint bb;\n", {0, 7}},
    // Padding by blanks only when no tab stop lies between the row's end and the column.
    RectangleCommentCase{"ShortRowWithinOneTabStop", "abcde\nab\n", {3, 0, 4, 1}, CommentRequest::Line, 0,
                         "abc//de\nab //\n", {0, 5}},
    // Display columns, not bytes: the kanji takes two columns.
    RectangleCommentCase{"KanjiColumns", "漢字ab\nxyzwab\n", {4, 0, 5, 1}, CommentRequest::Block, 0,
                         "漢字/*a*/b\nxyzw/*a*/b\n", {0, 6}}
), [](const auto& info) { return std::string(info.param.name); });

// One row that cannot take its markers refuses the whole rectangle: no row is half commented.
TEST(RectangleCommentCommandTest, RefusedWhenARowWouldGrowTooLong) {
    OptionValue spacing(g_optCommentSwitch1, 0), trims(g_optCommentSwitch2, 0);
    TxCScanner scanner;
    const std::string text = "ab\n" + std::string(kMaxLineLength - 3, 'y') + "\n";
    ScannedDoc doc(text, &scanner);
    TxCommentMarkers markers;
    const char* message = nullptr;
    ASSERT_TRUE(ChooseCommentMarkers(doc, TxFilePos{0, 0}, CommentRequest::Block, &markers, &message));
    ShownMessages shown;
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorCommentCommand(TxRect{0, 0, 1, 1}, 1, markers), nullptr), nullptr);
    EXPECT_EQ(shown.Last(), kCommentLineTooLongMessage);
    EXPECT_EQ(doctest_util::BytesOf(doc), text);
    EXPECT_EQ(doc.UndoCount(), 0);
}

struct RectangleUncommentCase {
    const char* name;
    std::string text;
    TxRect rect;
    int kind;
    int spacing;
    std::string result;  // empty: nothing found
};

class RectangleUncommentTest : public ::testing::TestWithParam<RectangleUncommentCase> {};

TEST_P(RectangleUncommentTest, TakesOnlyCommentsInsideTheColumns) {
    const RectangleUncommentCase& c = GetParam();
    OptionValue spacing(g_optCommentSwitch1, c.spacing), trims(g_optCommentSwitch2, 0);
    TxCScanner scanner;
    ScannedDoc doc(c.text, &scanner);
    auto* command = new TxEditorUncommentCommand(c.rect, 1, c.kind);
    if (c.result.empty()) {
        EXPECT_FALSE(command->CollectRanges(&doc));
        delete command;
        return;
    }
    ASSERT_TRUE(command->CollectRanges(&doc));
    EXPECT_TRUE(command_test::RunAndCheckUndo(doc, command));
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
}

using K = TxEditorUncommentCommand;
const std::string kTwoColumns = "a /*1*/ b /*2*/\nc /*3*/ d /*4*/\ne /*5*/ f /*6*/\n";

INSTANTIATE_TEST_SUITE_P(Cases, RectangleUncommentTest, ::testing::Values(
    RectangleUncommentCase{"SecondColumnOfTopTwoRows", kTwoColumns, {10, 0, 12, 1}, K::kUncomment, 0,
                           "a /*1*/ b 2\nc /*3*/ d 4\ne /*5*/ f /*6*/\n"},
    RectangleUncommentCase{"FirstColumnDeleted", kTwoColumns, {2, 1, 4, 2}, K::kDeleteComments, 0,
                           "a /*1*/ b /*2*/\nc  d /*4*/\ne  f /*6*/\n"},
    RectangleUncommentCase{"ContentsWithSpacing", "x /* a */ y\n", {4, 0, 5, 0}, K::kDeleteContents, 1,
                           "x /*  */ y\n"},
    RectangleUncommentCase{"LineCommentReachingIntoTheColumns", "int a; // note\nint b;\n", {9, 0, 11, 1},
                           K::kUncomment, 1, "int a; note\nint b;\n"},
    RectangleUncommentCase{"NoCommentBetweenTheColumns", kTwoColumns, {8, 0, 9, 2}, K::kUncomment, 0, ""}
), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
