// Commenting a stream range with a C-like scanner ("//", "/* */") and a line-only toy ("#").
#include "DocTestUtil.h"
#include "ScannedDoc.h"
#include "support/ShownMessages.h"
#include "settings/OptionVariables.h"
#include "document/commands/CommentCommand.h"
#include "language/CScanner.h"
#include "support/OptionValue.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::ScannedDoc;

// Each table row picks comment markers with ChooseCommentMarkers, runs a TxEditorCommentCommand
// over the range from a to b, and compares the bytes and the hinted selection, then the bytes
// after undo and redo. A row with a message instead expects the choice to fail and runs no
// command. This descriptor fills in a line marker only and leaves its other members zeroed, which
// gives the rows a language without block comments. Two further tests cover a document without a
// scanner and an end marker that finds no room.
LanguageDescriptor HashOnlyDescriptor() {
    LanguageDescriptor d{};
    d.familyName = "Hash";
    d.lineComment = "#";
    d.languageName = "Hash";
    return d;
}
// HashScanner hands the address of this object to its base class, so it has to outlive the
// scanners made in the tests.
const LanguageDescriptor kHashDescriptor = HashOnlyDescriptor();

class HashScanner : public TextScanner {
public:
    HashScanner() : TextScanner(&kHashDescriptor) {}
};

struct CommentCase {
    const char* name;
    bool cLike;
    std::string text;
    // Positions are line and byte offset; b is the end of the range and is not itself included.
    TxFilePos a;
    TxFilePos b;
    CommentRequest request;
    // With 1 a blank stands between marker and text, as in "// int a;"; with 0 the row expects
    // "//int b;".
    int spacing;
    // With 1 a block request in a language without block markers gets line markers; with 0 it is
    // refused with a message.
    int fallback;
    const char* message;  // null: commented
    std::string result;
    // The two ends of the hinted selection after the command, in document order and in offsets of
    // the new text.
    TxFilePos hintFirst;
    TxFilePos hintSecond;
};

class CommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentTest, InsertsTheMarkers) {
    const CommentCase& c = GetParam();
    // The options must be set before the markers are chosen, because the blank of the spacing is
    // already part of the chosen markers.
    OptionValue spacing(g_optCommentSwitch1, c.spacing), fallback(g_optCommentSwitch3, c.fallback);
    TxCScanner cScanner;
    HashScanner hashScanner;
    // The two scanner pointers have different types, so one is cast to the shared base to give the
    // conditional a common type. The scanners are declared before the document and so are
    // destroyed after it.
    ScannedDoc doc(c.text, c.cLike ? static_cast<TextScanner*>(&cScanner) : &hashScanner);
    TxCommentMarkers markers;
    const char* message = nullptr;
    const bool chosen = ChooseCommentMarkers(doc, c.a, c.request, &markers, &message);
    if (c.message) {
        EXPECT_FALSE(chosen);
        EXPECT_STREQ(message, c.message);
        return;
    }
    ASSERT_TRUE(chosen);
    ASSERT_NE(doc.ExecuteCommand(new TxEditorCommentCommand(c.a, c.b, 1, markers), nullptr), nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
    TxFilePos first = doc.HintOrigin(), second = doc.HintCaret();
    // The hinted origin may lie after the caret; ordering the pair lets the table ignore the
    // direction of the selection.
    OrderPositions(&first, &second);
    EXPECT_EQ(first, c.hintFirst);
    EXPECT_EQ(second, c.hintSecond);
    doc.Undo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.text);
    doc.Redo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
}

const std::string kThree = "int a;\r\nint b;\r\nint c;\r\n";

INSTANTIATE_TEST_SUITE_P(Cases, CommentTest, ::testing::Values(
    CommentCase{"LinesWithSpacing", true, kThree, {0, 0}, {2, 0}, CommentRequest::Line, 1, 1, nullptr,
                "// int a;\r\n// int b;\r\nint c;\r\n", {0, 0}, {2, 0}},
    CommentCase{"LinesWithoutSpacing", true, kThree, {0, 4}, {1, 3}, CommentRequest::Line, 0, 1, nullptr,
                "int //a;\r\n//int b;\r\nint c;\r\n", {0, 4}, {1, 5}},
    CommentCase{"EmptyRangeCaretAfterMarker", true, kThree, {1, 0}, {1, 0}, CommentRequest::Line, 1, 1, nullptr,
                "int a;\r\n// int b;\r\nint c;\r\n", {1, 3}, {1, 3}},
    CommentCase{"BlockOnOneLine", true, kThree, {0, 4}, {0, 5}, CommentRequest::Block, 1, 1, nullptr,
                "int /* a */;\r\nint b;\r\nint c;\r\n", {0, 7}, {0, 8}},
    CommentCase{"BlockOverLines", true, kThree, {0, 0}, {1, 6}, CommentRequest::Block, 0, 1, nullptr,
                "/*int a;\r\nint b;*/\r\nint c;\r\n", {0, 2}, {1, 6}},
    // The line after a range that ends at its start stays code.
    CommentCase{"BlockOfWholeLinesEndsTheLastOne", true, kThree, {0, 0}, {2, 0}, CommentRequest::Block, 1, 1, nullptr,
                "/* int a;\r\nint b; */\r\nint c;\r\n", {0, 0}, {2, 0}},
    CommentCase{"BlockOfOneWholeLineFromItsMiddle", true, kThree, {1, 4}, {2, 0}, CommentRequest::Block, 0, 1,
                nullptr, "int a;\r\nint /*b;*/\r\nint c;\r\n", {1, 4}, {2, 0}},
    CommentCase{"BlockFallsBackToLines", false, "a\nb\n", {0, 0}, {1, 1}, CommentRequest::Block, 1, 1, nullptr,
                "# a\n# b\n", {0, 0}, {1, 3}},
    CommentCase{"BlockRefusedWithoutFallback", false, "a\n", {0, 0}, {0, 1}, CommentRequest::Block, 1, 0,
                kNoBlockCommentMessage, "", {}, {}},
    CommentCase{"KanjiTextKeptWhole", true, "表示\n", {0, 2}, {0, 4}, CommentRequest::Block, 0, 1, nullptr,
                "表/*示*/\n", {0, 4}, {0, 6}}
), [](const auto& info) { return std::string(info.param.name); });

TEST(CommentCommandTest, NothingWithoutScanner) {
    ScannedDoc doc("a\n");
    TxCommentMarkers markers;
    // Starts non-null to prove that the call clears it: without a scanner the choice fails
    // silently, unlike a refused block request, which sets a text.
    const char* message = "unset";
    EXPECT_FALSE(ChooseCommentMarkers(doc, TxFilePos{0, 0}, CommentRequest::Line, &markers, &message));
    EXPECT_EQ(message, nullptr);
}

// An end marker that does not fit leaves no lone "/*" behind: the whole command is refused.
TEST(CommentCommandTest, BlockRefusedWhenEndMarkerDoesNotFit) {
    OptionValue spacing(g_optCommentSwitch1, 0), fallback(g_optCommentSwitch3, 1);
    TxCScanner scanner;
    std::string text = "x = 1;\n" + std::string(kMaxLineLength - 1, 'y') + "\n";
    ScannedDoc doc(text, &scanner);
    TxCommentMarkers markers;
    const char* message = nullptr;
    // Choosing the markers succeeds, so the refusal checked below comes from the command and not
    // from the choice.
    ASSERT_TRUE(ChooseCommentMarkers(doc, TxFilePos{0, 0}, CommentRequest::Block, &markers, &message));
    ShownMessages shown;
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorCommentCommand({0, 0}, {1, 10}, 1, markers), nullptr), nullptr);
    EXPECT_EQ(shown.Last(), kCommentLineTooLongMessage);
    EXPECT_EQ(doctest_util::BytesOf(doc), text);
    EXPECT_EQ(doc.UndoCount(), 0);
}

}  // namespace
