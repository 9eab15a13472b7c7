// Finding and removing comments: the comment walk with a C-like scanner and line-only toys, and
// the uncomment command's three kinds with and without spacing and blank trimming.
#include "CommandTestUtil.h"
#include "DocTestUtil.h"
#include "ScannedDoc.h"
#include "document/CommentFinder.h"
#include "document/commands/UncommentCommand.h"
#include "language/CScanner.h"
#include "settings/OptionVariables.h"
#include "support/OptionValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using doctest_util::ScannedDoc;

// Finds comments with TxCommentFinder and edits them with TxEditorUncommentCommand, on documents
// coloured by a C-like scanner or by the two toy scanners below. A scanner splits lines into text
// and comment tokens, and its descriptor names the comment markers. The finder tests compare the
// range, kind and marker lengths of each comment. The command tests call CollectRanges first and
// run the command only if that finds something, then compare the text.
LanguageDescriptor HashDescriptor() {
    LanguageDescriptor d{};
    d.familyName = "Hash";
    d.lineComment = "#";
    d.lineCommentKeyword = "REM";
    d.languageName = "Hash";
    return d;
}
// The scanners are given its address, so it has to outlive them; hence a constant at namespace
// scope.
const LanguageDescriptor kHashDescriptor = HashDescriptor();

// '#' or "REM" to the line end is a comment; markerApart colours the marker as text and only
// what follows it as the comment.
class HashScanner : public TextScanner {
public:
    explicit HashScanner(bool markerApart = false) : TextScanner(&kHashDescriptor), apart(markerApart) {}
    // Yields one token per call. For "x #c" the plain form gives "x " as text and "#c" as comment;
    // with markerApart it gives "x ", then "#" as text, then "c" as comment, which takes two calls
    // for one comment.
    int ScanToken(ScanContext* c) noexcept override {
        c->tokenStart = c->textStart = c->cur;
        const char* p = c->cur;
        // The length test comes first, so p[1] and p[2] stay inside the line. There is no check
        // for a word boundary.
        const bool rem = c->end - p >= 3 && p[0] == 'R' && p[1] == 'E' && p[2] == 'M';
        if (*p == '#' || rem) {
            const int marker = rem ? 3 : 1;
            // Hands out the marker alone and remembers that the next call has to return the
            // comment.
            if (apart && !inComment) {
                c->tokenClass = FgText;
                c->cur = p + marker;
                inComment = true;
                return marker;
            }
            // Reached by the plain form at a marker, and by the apart form when the comment itself
            // begins with one, as in "##"; either way the rest is returned as a comment further
            // down.
            inComment = false;
        }
        if (inComment) {
            inComment = false;
            c->tokenClass = FgComment;
            c->cur = c->end;
            return static_cast<int>(c->end - p);
        }
        if (*p == '#' || rem) {
            c->tokenClass = FgComment;
            c->cur = c->end;
            return static_cast<int>(c->end - p);
        }
        while (p < c->end && *p != '#' && !(c->end - p >= 3 && p[0] == 'R' && p[1] == 'E' && p[2] == 'M')) ++p;
        c->tokenClass = FgText;
        c->cur = p;
        return static_cast<int>(p - c->tokenStart);
    }

private:
    bool apart;
    // Carries the split from the marker's call to the next, so the scanner has state between
    // tokens.
    bool inComment = false;
};

// open and close are the lengths of the markers at the two ends; close is 0 where there is no
// closing marker.
struct Found {
    TxFilePos start;
    TxFilePos end;
    int kind;
    int open;
    int close;
    bool operator==(const Found& o) const {
        return start == o.start && end == o.end && kind == o.kind && open == o.open && close == o.close;
    }
};

// A finder that can't start gives an empty list, the same as a document without comments. The
// marker lengths are read right after each FindNext, as they belong to the comment just found.
std::vector<Found> FindAll(TxEditorDoc& doc) {
    std::vector<Found> found;
    TxCommentFinder finder;
    if (!finder.Start(doc, 0, 0)) return found;
    TxFilePos s, e;
    while (int kind = finder.FindNext(&s, &e, -1)) found.push_back({s, e, kind, finder.OpenLength(), finder.CloseLength()});
    return found;
}

TEST(CommentFinderTest, LineAndBlockCommentsOfACLikeScanner) {
    TxCScanner scanner;
    ScannedDoc doc("int a; // one\r\n/* two\r\n   lines */ x;\r\ny = \"/* no */\"; /**/\r\n", &scanner);
    const std::vector<Found> expected = {
        {{0, 7}, {0, 13}, TxCommentFinder::kLineComment, 2, 0},
        {{1, 0}, {2, 11}, TxCommentFinder::kBlockComment, 2, 2},
        {{3, 16}, {3, 20}, TxCommentFinder::kBlockComment, 2, 2},
    };
    EXPECT_EQ(FindAll(doc), expected);
}

TEST(CommentFinderTest, LineOnlyScannersWithTheMarkerInOrBeforeTheToken) {
    HashScanner inside;
    ScannedDoc a("x # c\nREM r\n", &inside);
    // The marker is part of the range, and its length tells '#' (1) from "REM" (3).
    const std::vector<Found> expectedInside = {
        {{0, 2}, {0, 5}, TxCommentFinder::kLineComment, 1, 0},
        {{1, 0}, {1, 5}, TxCommentFinder::kLineComment, 3, 0},
    };
    EXPECT_EQ(FindAll(a), expectedInside);
    HashScanner apart(true);
    ScannedDoc b("x #c\n", &apart);
    // The scanner coloured '#' as text, yet the range must still begin at it, at offset 2 and not
    // 3.
    const std::vector<Found> expectedApart = {{{0, 2}, {0, 4}, TxCommentFinder::kLineComment, 1, 0}};
    EXPECT_EQ(FindAll(b), expectedApart);
}

// Has both a line and a block marker, so the finder has to tell from the token's first bytes which
// kind it met.
LanguageDescriptor PairDescriptor() {
    LanguageDescriptor d{};
    d.familyName = "Pair";
    d.lineComment = ";";
    d.blockCommentOpen = "(*";
    d.blockCommentClose = "*)";
    d.languageName = "Pair";
    return d;
}
const LanguageDescriptor kPairDescriptor = PairDescriptor();

// Without line state: "(*" to "*)" or the line end, and ";" to the line end, are comments.
class PairScanner : public TextScanner {
public:
    PairScanner() : TextScanner(&kPairDescriptor) {}
    // Each token depends only on the bytes from cur to the line end; nothing is kept between calls
    // or lines.
    int ScanToken(ScanContext* c) noexcept override {
        c->tokenStart = c->textStart = c->cur;
        const char* p = c->cur;
        // At the line end there is no byte left to look at, and 0 says that no token was found.
        if (p == c->end) return 0;
        c->tokenClass = FgComment;
        if (*p == ';') {
            c->cur = c->end;
        } else if (c->end - p >= 2 && p[0] == '(' && p[1] == '*') {
            const char* q = p + 2;
            while (q < c->end && !(c->end - q >= 2 && q[0] == '*' && q[1] == ')')) ++q;
            // The search stops at "*)" or at the line end; only in the first case are two more
            // bytes taken in.
            c->cur = q < c->end ? q + 2 : c->end;
        } else {
            c->tokenClass = FgText;
            while (p < c->end && *p != ';' && !(c->end - p >= 2 && p[0] == '(' && p[1] == '*')) ++p;
            c->cur = p;
        }
        return static_cast<int>(c->cur - c->tokenStart);
    }
};

TEST(CommentFinderTest, BlockCommentsOfALineIndependentScannerEndWithTheirLine) {
    PairScanner scanner;
    // The expectations below hold only for a scanner that carries nothing from line to line, so
    // the test stops here if that changes.
    ASSERT_TRUE(scanner.lineIndependent);
    ScannedDoc doc("x (* a *) y\n(* b\nc *) ;d\n", &scanner);
    // "(* b" is never closed, so its comment ends with the line and has a closing length of 0. On
    // the next line "c *) " is therefore plain text, and the comment starts at the semicolon,
    // offset 5.
    const std::vector<Found> expected = {
        {{0, 2}, {0, 9}, TxCommentFinder::kBlockComment, 2, 2},
        {{1, 0}, {1, 4}, TxCommentFinder::kBlockComment, 2, 0},
        {{2, 5}, {2, 7}, TxCommentFinder::kLineComment, 1, 0},
    };
    EXPECT_EQ(FindAll(doc), expected);
}

// Text that looks like a comment doesn't matter: Start itself has to refuse.
TEST(CommentFinderTest, NothingWithoutAScanner) {
    ScannedDoc doc("// x\n");
    TxCommentFinder finder;
    EXPECT_FALSE(finder.Start(doc, 0, 0));
}

// cLike picks the scanner, a and b the range handed to the command; spacing and trims are the
// values given to the two comment options.
struct UncommentCase {
    const char* name;
    bool cLike;
    std::string text;
    TxFilePos a;
    TxFilePos b;
    int kind;
    int spacing;
    int trims;
    std::string result;  // empty: nothing found
};

class UncommentTest : public ::testing::TestWithParam<UncommentCase> {};

TEST_P(UncommentTest, RemovesWhatTheKindSays) {
    const UncommentCase& c = GetParam();
    OptionValue spacing(g_optCommentSwitch1, c.spacing), trims(g_optCommentSwitch2, c.trims);
    TxCScanner cScanner;
    HashScanner hashScanner;
    ScannedDoc doc(c.text, c.cLike ? static_cast<TextScanner*>(&cScanner) : &hashScanner);
    auto* command = new TxEditorUncommentCommand(c.a, c.b, 1, c.kind);
    // With nothing found the command is never handed to the document, so the test deletes it
    // itself and checks that the text is unchanged.
    if (c.result.empty()) {
        EXPECT_FALSE(command->CollectRanges(&doc));
        delete command;
        EXPECT_EQ(doctest_util::BytesOf(doc), c.text);
        return;
    }
    ASSERT_TRUE(command->CollectRanges(&doc));
    // Goes on with the same command whose ranges were just collected, and tests its undo as well.
    EXPECT_TRUE(command_test::RunAndCheckUndo(doc, command));
    EXPECT_EQ(doctest_util::BytesOf(doc), c.result);
}

using K = TxEditorUncommentCommand;
INSTANTIATE_TEST_SUITE_P(Cases, UncommentTest, ::testing::Values(
    UncommentCase{"UncommentLinesWithSpacing", true, "// a;\n// b;\nc;\n", {0, 0}, {2, 0}, K::kUncomment, 1, 0,
                  "a;\nb;\nc;\n"},
    UncommentCase{"UncommentLinesWithoutSpacingKeepsBlank", true, "// a;\n", {0, 0}, {0, 5}, K::kUncomment, 0, 0,
                  " a;\n"},
    UncommentCase{"UncommentBlockWithSpacing", true, "x /* y */ z\n", {0, 4}, {0, 4}, K::kUncomment, 1, 0,
                  "x y z\n"},
    UncommentCase{"UncommentBlockOverLines", true, "/*a\nb*/c\n", {0, 0}, {1, 4}, K::kUncomment, 0, 0, "a\nbc\n"},
    UncommentCase{"DeleteCommentKeepsOneBlank", true, "int /* unused */ x;\n", {0, 6}, {0, 6},
                  K::kDeleteComments, 0, 1, "int x;\n"},
    UncommentCase{"DeleteCommentAtLineEndTrims", true, "x;  // note\n", {0, 0}, {0, 11}, K::kDeleteComments, 0, 1,
                  "x;\n"},
    UncommentCase{"DeleteCommentWithoutTrim", true, "int /* u */ x;\n", {0, 6}, {0, 6}, K::kDeleteComments, 0, 0,
                  "int  x;\n"},
    UncommentCase{"DeleteBlockOverLines", true, "a/*x\ny*/b\n", {0, 0}, {1, 4}, K::kDeleteComments, 0, 0, "ab\n"},
    UncommentCase{"DeleteContentsWithSpacing", true, "x /* y */\n", {0, 0}, {0, 9}, K::kDeleteContents, 1, 0,
                  "x /*  */\n"},
    UncommentCase{"DeleteContentsOfALineComment", true, "a; //zz\n", {0, 0}, {0, 7}, 3, 0, 0, "a; //\n"},
    UncommentCase{"HashUncomment", false, "# a\nb\n", {0, 0}, {1, 1}, K::kUncomment, 1, 0, "a\nb\n"},
    UncommentCase{"KeywordUncomment", false, "REM x\n", {0, 0}, {0, 5}, K::kUncomment, 1, 0, "x\n"},
    UncommentCase{"RangeEndingAtLineStartLeavesThatLine", true, "a;\n// b\n", {0, 0}, {1, 0}, K::kUncomment, 1, 0,
                  ""},
    UncommentCase{"NothingFound", true, "int a;\n", {0, 0}, {0, 6}, K::kUncomment, 1, 0, ""},
    UncommentCase{"StringIsNoComment", true, "s = \"// x\";\n", {0, 0}, {0, 11}, K::kDeleteComments, 0, 0, ""}
), [](const auto& info) { return std::string(info.param.name); });

// A comment opened far above the range is found from the lines before it.
TEST(UncommentCommandTest, BlockCommentOpenedAboveTheRange) {
    OptionValue spacing(g_optCommentSwitch1, 0), trims(g_optCommentSwitch2, 0);
    TxCScanner scanner;
    std::string text = "/*\n";
    for (int i = 0; i < 50; ++i) text += "x\n";
    text += "*/ y\n";
    ScannedDoc doc(text, &scanner);
    auto* command = new TxEditorUncommentCommand({51, 1}, {51, 1}, 1, K::kUncomment);
    ASSERT_TRUE(command->CollectRanges(&doc));
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    // Both markers go, 51 lines apart. The first line is left empty, and the blank before y stays
    // because spacing is 0.
    std::string expected = "\n";
    for (int i = 0; i < 50; ++i) expected += "x\n";
    expected += " y\n";
    EXPECT_EQ(doctest_util::BytesOf(doc), expected);
}

}  // namespace
