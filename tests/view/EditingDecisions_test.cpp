// The pure decisions of the editing commands: letter case over Shift JIS, the indentation of a
// new line, the wrapping line walks of the jumps and the column-guide edits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "language/TextScanner.h"
#include "view/BlockLines.h"
#include "view/GuideColumns.h"
#include "view/IndentText.h"
#include "view/LetterCase.h"
#include "view/LineWalk.h"

namespace {

// The conversion works in place and returns whether a byte changed, so "AB 1" under kUpper must
// come back the same and report false. Capitalizing also lowers the rest of a word: "aBC dEF"
// becomes "Abc Def".
TEST(LetterCase, ConvertsSingleByteLettersOnly) {
    struct Case {
        const char* name;
        std::string text;
        TxLetterCase kind;
        // Tells kCapitalize that the text continues a word begun before it. With true, "abc" keeps
        // its small a; with false the first letter would be raised, as in the row before.
        bool followsLetter;
        std::string expected;
        bool changed;
    };
    // The half-width kana row splits its literal because a hex escape takes in all the hex digits
    // that follow: "\xB1a" would be read as one escape, not as B1 and the letter a.
    const Case cases[] = {
        {"upper", "abC1", TxLetterCase::kUpper, false, "ABC1", true},
        {"lower", "AbC1", TxLetterCase::kLower, false, "abc1", true},
        {"swap", "aB-c", TxLetterCase::kSwap, false, "Ab-C", true},
        {"upper nothing to do", "AB 1", TxLetterCase::kUpper, false, "AB 1", false},
        {"capitalize words", "aBC dEF", TxLetterCase::kCapitalize, false, "Abc Def", true},
        {"capitalize after a letter", "abc", TxLetterCase::kCapitalize, true, "abc", false},
        // Trail bytes 41 ('A') and 61 ('a') of ア (83 41) and 誕 (92 61) are no letters.
        {"upper steps over double-byte", "アa誕b", TxLetterCase::kUpper, false, "アA誕B", true},
        {"lower keeps trail bytes", "アA", TxLetterCase::kLower, false, "アa", true},
        {"swap keeps trail bytes", "誕ヂ", TxLetterCase::kSwap, false, "誕ヂ", false},
        {"capitalize after kanji", "ア" "abc", TxLetterCase::kCapitalize, false, "ア" "Abc", true},
        {"full-width letters stay", "ａｂ", TxLetterCase::kUpper, false, "ａｂ", false},
        {"half-width kana stays", "\xB1" "a", TxLetterCase::kCapitalize, false, "\xB1" "A", true},
    };
    for (const Case& c : cases) {
        // Each row converts its own copy, since the function overwrites its argument.
        std::string text = c.text;
        EXPECT_EQ(ConvertLetterCase(text, c.kind, c.followsLetter), c.changed) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

// The text is the three bytes 83 41 61, so offset 2 is the real letter a. An offset equal to the
// length, or a negative one, is answered with false, so a caller may ask about the position just
// before or after its text.
TEST(LetterCase, LetterTestNeverTakesATrailByte) {
    const std::string text = "アa";
    EXPECT_FALSE(IsSingleByteLetterAt(text.data(), 3, 0));  // lead byte 83
    EXPECT_TRUE(IsSingleByteLetterAt(text.data(), 3, 2));
    EXPECT_FALSE(IsSingleByteLetterAt(text.data(), 3, 3));
    EXPECT_FALSE(IsSingleByteLetterAt(text.data(), 3, -1));
}

// The result is appended to the string and its width is returned in columns, not bytes. With tab
// width 8, a tab and two blanks are three bytes but 8 + 2 = 10 columns.
TEST(IndentText, AutoIndentCopiesTheReferenceWidth) {
    struct Case {
        const char* name;
        std::string line;
        int tabWidth;
        // Keeps the reference line's bytes as they are. For "  \t " at tab width 4 the blanks
        // reach column 2, the tab column 4 and the last blank column 5, while a rebuilt
        // indentation would be a tab and one blank.
        bool copy;
        // Writes the whole width as blanks, so the ten columns of "\t  " become ten spaces.
        bool spaces;
        std::string expected;
        int width;
    };
    // With both flags off the indentation is rebuilt from its width, as many tabs as fit and then
    // blanks: 8 columns at tab width 8 give one tab, 3 columns at tab width 4 stay three blanks. A
    // full-width blank is no indentation, so counting stops before it.
    const Case cases[] = {
        {"tab and two blanks", "\t  x", 8, false, false, "\t  ", 10},
        {"tab and two blanks as spaces", "\t  x", 8, false, true, std::string(10, ' '), 10},
        {"blanks become a tab", "        x", 8, false, false, "\t", 8},
        {"bytes copied", "  \t x", 4, true, false, "  \t ", 5},
        {"full-width blank ends it", " 　x", 8, false, false, " ", 1},
        {"no indentation", "x", 8, false, false, "", 0},
        {"blank line", "   ", 4, false, false, "   ", 3},
    };
    for (const Case& c : cases) {
        // The string already holds the new line's break. The indentation must land after it, and
        // the break must not count towards the returned width.
        std::string out = "\r\n";
        TxIndentStyle style{c.tabWidth, c.copy, c.spaces};
        EXPECT_EQ(AppendAutoIndent(out, c.line.data(), static_cast<int>(c.line.size()), style), c.width) << c.name;
        EXPECT_EQ(out, "\r\n" + c.expected) << c.name;
    }
}

// Here the target column is given, and the reference line matters only when its bytes are copied.
// Without copying, column 6 at tab width 4 is one tab to column 4 and two blanks.
TEST(IndentText, SmartIndentBuildsUpToTheColumn) {
    struct Case {
        const char* name;
        std::string line;
        int column;
        int tabWidth;
        bool copy;
        bool spaces;
        std::string expected;
    };
    // A copied prefix ends before the first byte that would pass the target. For "  \tx" and
    // column 3, two blanks are taken, the tab would reach 4, so one blank fills the rest. For " x"
    // and column 9, the copied blank is at 1, tabs then reach 4 and 8, and a blank ends at 9.
    const Case cases[] = {
        {"tab width 4, column 6", "x", 6, 4, false, false, "\t  "},
        {"spaces only", "x", 6, 4, false, true, "      "},
        {"copied tab then spaces", "\tx", 6, 4, true, false, "\t  "},
        {"copied blanks that fit", "  \tx", 3, 4, true, false, "   "},
        {"copied blanks then a tab", " x", 9, 4, true, false, " \t\t "},
        {"copy past the column stops", "\t\tx", 6, 4, true, false, "\t  "},
    };
    for (const Case& c : cases) {
        std::string out;
        TxIndentStyle style{c.tabWidth, c.copy, c.spaces};
        AppendSmartIndent(out, c.column, c.line.data(), static_cast<int>(c.line.size()), style);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// The walk begins at the neighbour of the start line and reports whether it passed the document's
// end or beginning. Going forward from 6 of eight lines it visits 7, 0 and 1 and stops there with
// wrapped set; going back from 0 it visits 7, 6 and 5.
TEST(LineWalk, WrapsOnceAndReportsIt) {
    const std::set<int> marked = {1, 5};
    auto test = [&](int line) { return marked.count(line) != 0; };
    struct Case {
        const char* name;
        int start;
        bool forward;
        bool wrap;
        // Whether the start line may itself be the answer once the walk has come full circle.
        bool testStart;
        int line;
        bool wrapped;
    };
    const Case cases[] = {
        {"next", 2, true, true, false, 5, false},
        {"next wraps", 6, true, true, false, 1, true},
        {"next without wrap", 6, true, false, false, -1, false},
        {"previous", 4, false, true, false, 1, false},
        {"previous wraps", 0, false, true, false, 5, true},
        {"past a mark on the start line", 1, true, true, false, 5, false},
    };
    for (const Case& c : cases) {
        TxLineWalkResult r = WalkLines(8, c.start, c.forward, c.wrap, c.testStart, test);
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.wrapped, c.wrapped) << c.name;
    }
    // The start line itself: never for headings, after a full wrap for bookmarks.
    auto onlyThree = [](int line) { return line == 3; };
    EXPECT_EQ(WalkLines(8, 3, true, true, false, onlyThree).line, -1);
    TxLineWalkResult bookmark = WalkLines(8, 3, true, true, true, onlyThree);
    EXPECT_EQ(bookmark.line, 3);
    EXPECT_TRUE(bookmark.wrapped);
    EXPECT_EQ(WalkLines(8, 3, false, false, true, onlyThree).line, -1);
    // A document of no lines gives -1, even with wrapping and the start line allowed.
    EXPECT_EQ(WalkLines(0, 0, true, true, true, onlyThree).line, -1);
}

TEST(LineWalk, ChangedLinesPassTheCaretRunFirst) {
    // Changed: 2-4 and 7, of ten lines.
    auto changed = [](int line) { return (line >= 2 && line <= 4) || line == 7; };
    struct Case {
        const char* name;
        int start;
        bool forward;
        bool wrap;
        int line;
        bool wrapped;
    };
    const Case cases[] = {
        {"from inside the run", 3, true, true, 7, false},
        {"previous from inside the run wraps", 3, false, true, 7, true},
        {"from an unchanged line", 5, false, true, 4, false},
        {"next wraps to the run", 8, true, true, 2, true},
        {"next without wrap", 8, true, false, -1, false},
        {"from the lone line", 7, true, true, 2, true},
    };
    for (const Case& c : cases) {
        TxLineWalkResult r = FindChangedLine(10, c.start, c.forward, c.wrap, changed);
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.wrapped, c.wrapped) << c.name;
    }
    // A run reaching the end does not swallow a changed first line after the wrap.
    auto ends = [](int line) { return line == 0 || line >= 8; };
    EXPECT_EQ(FindChangedLine(10, 9, true, true, ends).line, 0);
    // When the caret's run is the only one, the answer is -1: wrapping back into the run just left
    // is no jump.
    EXPECT_EQ(FindChangedLine(10, 8, true, true, [](int l) { return l >= 8; }).line, -1);
}

// An edit reports two things: accepted says the request was allowed, changed says the list is now
// different. Adding a guide that exists or removing one that doesn't is accepted but changes
// nothing; a refused edit leaves the list as it was.
TEST(GuideColumns, EditsKeepTheListSortedAndBounded) {
    using M = TxGuideEditMode;
    struct Case {
        const char* name;
        std::vector<std::uint16_t> guides;
        M mode;
        int column;
        bool accepted;
        std::vector<std::uint16_t> after;
    };
    // Holds the even columns 0 to 198, a hundred guides. Column 1 is absent and within the limit
    // of 80, so only the number of guides can refuse it.
    std::vector<std::uint16_t> full;
    for (int i = 0; i < 100; ++i) full.push_back(static_cast<std::uint16_t>(i * 2));
    const Case cases[] = {
        {"add in order", {4, 20}, M::kAdd, 8, true, {4, 8, 20}},
        {"add an existing one", {4, 20}, M::kAdd, 20, true, {4, 20}},
        {"remove", {4, 20}, M::kRemove, 4, true, {20}},
        {"remove a missing one", {4, 20}, M::kRemove, 5, true, {4, 20}},
        {"toggle on", {4}, M::kToggle, 10, true, {4, 10}},
        {"toggle off", {4, 10}, M::kToggle, 10, true, {4}},
        {"beyond the limit", {4}, M::kAdd, 81, false, {4}},
        {"at the limit", {4}, M::kAdd, 80, true, {4, 80}},
        {"a 101st guide", full, M::kAdd, 1, false, full},
        {"negative", {4}, M::kAdd, -1, false, {4}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> guides = c.guides;
        // The last argument is the highest column allowed, itself included: 80 is taken, 81
        // refused.
        TxGuideEdit edit = EditGuideColumns(guides, c.mode, c.column, 80);
        EXPECT_EQ(edit.accepted, c.accepted) << c.name;
        EXPECT_EQ(guides, c.after) << c.name;
        EXPECT_EQ(edit.changed, guides != c.guides) << c.name;
    }
    // Toggling twice must undo itself: 5 goes in between 3 and 9 and comes out again.
    std::vector<std::uint16_t> guides = {3, 9};
    EditGuideColumns(guides, M::kToggle, 5, 80);
    EditGuideColumns(guides, M::kToggle, 5, 80);
    EXPECT_EQ(guides, (std::vector<std::uint16_t>{3, 9}));
}

// Both ends of the range are included, so a guide at 72 shows in 5 to 72. A step above zero
// repeats from the last listed guide, or from column 0 when there is none, and then column 0
// itself is not a guide. For guide 10 and step 8 in 1000 to 1020, the first repeat is 10 + 124 * 8
// = 1002.
TEST(GuideColumns, ColumnsBetweenWithTheRepeatStep) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> guides;
        int step;
        int first;
        int last;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"listed only", {4, 20, 72}, 0, 0, 80, {4, 20, 72}},
        {"inside the range", {4, 20, 72}, 0, 5, 72, {20, 72}},
        {"repeats after the last", {10}, 8, 0, 40, {10, 18, 26, 34}},
        {"repeats without guides start at the step", {}, 25, 0, 100, {25, 50, 75, 100}},
        {"first repeat found past the range start", {10}, 8, 1000, 1020, {1002, 1010, 1018}},
        {"nothing visible", {4}, 0, 10, 30, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuideColumnsBetween(c.guides, c.step, c.first, c.last), c.columns) << c.name;
    }
}

// '{' raises the depth and '}' lowers it, one token a character.
class BraceDepthScanner : public TextScanner {
public:
    BraceDepthScanner() : TextScanner(nullptr) { lineIndependent = 0; }
    // Consumes one character and returns 1, or returns 0 at the end of the text without moving.
    // The depth already includes a brace when its token is handed back.
    int ScanToken(ScanContext* c) noexcept override {
        c->tokenStart = c->textStart = c->cur;
        c->tokenClass = FgText;
        // The end test must come before the character is read, because on an empty line cur
        // already equals end. The token start is set by then, so the end is reported as an empty
        // token.
        if (c->cur >= c->end) return 0;
        if (*c->cur == '{') ++c->depth;
        if (*c->cur == '}') --c->depth;
        ++c->cur;
        return 1;
    }
};

TEST(BlockLines, TopLevelOpeningsCount) {
    TxEditorDoc lines;
    const std::string text = "a\n{ x\n{ y }\n}\nb {\n}\n";
    TxFilePos end;
    lines.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(text.size()), text.data());
    BraceDepthScanner scanner;
    EXPECT_EQ(FindBlockLines(lines, scanner, 0), (std::vector<int>{1, 4}));
    EXPECT_EQ(FindBlockLines(lines, scanner, 1), (std::vector<int>{1, 2, 4}));
}

// The current line is skipped at first in either direction, so a caret on block 2 going forward
// gets 6. Past the last block the choice wraps to the first, and before the first it wraps to the
// last, as 1 going back gives 6.
TEST(BlockLines, ChoiceWrapsOnceAndSaysSo) {
    const std::vector<int> blocks = {2, 6};
    struct Case {
        const char* name;
        int current;
        bool forward;
        bool wrap;
        int line;
        bool wrapped;
    };
    const Case cases[] = {
        {"next", 3, true, true, 6, false},
        {"next wraps", 6, true, true, 2, true},
        {"previous", 6, false, true, 2, false},
        {"previous without wrap", 2, false, false, -1, false},
        {"previous wraps", 1, false, true, 6, true},
        {"the only block on the line", 2, true, true, 6, false},
    };
    for (const Case& c : cases) {
        TxBlockJump jump = ChooseBlockLine(blocks, c.current, c.forward, c.wrap);
        EXPECT_EQ(jump.line, c.line) << c.name;
        EXPECT_EQ(jump.wrapped, c.wrapped) << c.name;
    }
    EXPECT_EQ(ChooseBlockLine({}, 0, true, true).line, -1);
    // A single block under the caret is found again after the wrap, unlike a lone run of changed
    // lines, which gives -1.
    TxBlockJump self = ChooseBlockLine({4}, 4, true, true);
    EXPECT_EQ(self.line, 4);
    EXPECT_TRUE(self.wrapped);
}

}  // namespace
