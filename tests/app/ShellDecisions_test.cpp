// Small decisions of the shell: path keys, status-message text, document pane texts, the
// dialogs' kanji-code lists, go-to-line targets, the split position, the name a first save
// proposes and the turn of the outside-change check.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "app/DocumentPanes.h"
#include "app/ExternalCheckTurn.h"
#include "app/KanjiCodeLists.h"
#include "app/LineTarget.h"
#include "app/PathKey.h"
#include "app/SaveName.h"
#include "app/SplitRule.h"
#include "app/StatusMessage.h"

namespace {

// Exercises small pure functions of the shell with fixed inputs: strings, codes or numbers go in,
// and the result is compared with a literal. The tests share no state and can run in any order.
// Most are tables whose rows sit on the edges, such as double-byte characters with an
// ASCII-looking trail byte, codes outside the list and numbers beyond int. The list tests also run
// code to entry and back, so the functions must agree with each other.
TEST(PathKey, LowersAsciiAndTurnsSlashesSteppingOverDoubleByteCharacters) {
    struct {
        const char* path;
        const char* key;
    } const cases[] = {
        {"C:/Dir/A.TXT", "c:\\dir\\a.txt"},
        {"C:\\a.txt", "c:\\a.txt"},
        // "表" is 0x95 0x5C and "ア" (full width) 0x83 0x41: trail bytes stay as they are.
        {"C:/表/ア.txt", "c:\\表\\ア.txt"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // NormalizePathKey rewrites its argument in place, so each case works on a copy.
        std::string key = c.path;
        NormalizePathKey(key);
        EXPECT_EQ(key, c.key) << c.path;
    }
    EXPECT_TRUE(SamePathKey("C:/a.txt", "c:\\A.TXT"));
    EXPECT_FALSE(SamePathKey("C:/ア.txt", "C:/ａ.txt"));
}

TEST(ExternalCheckTurn, WaitsForEveryLoopAndModalBoxAndDropsOnlyWhatARunningCheckAnswers) {
    struct {
        const char* name;
        // The braces fill the flags in their declared order, so a reordered struct would silently
        // change what the rows mean.
        TxExternalCheckState state;
        ExternalCheckTurn turn;
    } const cases[] = {
        {"nothing holds the program", {}, ExternalCheckTurn::kRun},
        {"a title-bar click's move loop", {false, false, false, true, false, true}, ExternalCheckTurn::kWait},
        {"a size loop without capture", {false, false, false, true, false, false}, ExternalCheckTurn::kWait},
        {"a menu tracked", {false, false, false, false, true, false}, ExternalCheckTurn::kWait},
        {"a drag holding the mouse", {false, false, false, false, false, true}, ExternalCheckTurn::kWait},
        {"the print preview or a dialog", {false, false, true, false, false, false}, ExternalCheckTurn::kWait},
        {"the document busy", {false, true, false, false, false, false}, ExternalCheckTurn::kWait},
        {"the question of a running check", {true, false, true, false, false, false}, ExternalCheckTurn::kDrop},
        {"a running check", {true, false, false, false, false, false}, ExternalCheckTurn::kDrop},
    };
    // The first flag outranks the rest: with it set the answer is kDrop even when the third is set
    // too. Without it, one other flag is enough for kWait, and kRun needs all of them clear.
    for (const auto& c : cases) EXPECT_EQ(DecideExternalCheck(c.state), c.turn) << c.name;
}

TEST(ProposedSaveName, DropsTheMarkCutsAtTheFirstForbiddenCharacterTrimsAndAddsTheExtension) {
    struct {
        const char* title;
        const char* extension;
        const char* name;
    } const cases[] = {
        {"無題", "", "無題"},
        {"無題 *", "", "無題"},
        {"memo", ".txt", "memo.txt"},
        {"  notes #2 *", ".txt", "notes.txt"},
        {"a%b;c", "", "a"},
        {"dir/name", "", "dir"},
        {"x\\y", "", "x"},
        // "表" is 0x95 0x5C: its trail byte is no backslash.
        {"表示;1", "", "表示"},
        {"#only", ".txt", ".txt"},
        {"", "", ""},
    };
    // The steps run in a fixed order. "  notes #2 *" loses its mark, is cut at # to "  notes ", is
    // trimmed to "notes" and then gets ".txt". The extension is added even when the cut leaves
    // nothing, so "#only" gives ".txt".
    for (const auto& c : cases) EXPECT_EQ(ProposedSaveName(c.title, c.extension), c.name) << c.title;
}

TEST(StatusMessage, ControlBytesBecomeBlanksAndLongTextIsCutAtACharacter) {
    EXPECT_EQ(SanitizeStatusMessage(nullptr), "");
    EXPECT_EQ(SanitizeStatusMessage(""), "");
    // Each control byte becomes one blank, so the pair \r\n leaves two and the length stays the
    // same.
    EXPECT_EQ(SanitizeStatusMessage("a\tb\r\nc"), "a b  c");
    // The bound is 500 bytes, not characters.
    EXPECT_EQ(SanitizeStatusMessage(std::string(600, 'x').c_str()), std::string(500, 'x'));
    // 499 single bytes then a two-byte character: it would end past the bound.
    const std::string cut = std::string(499, 'x') + "表";
    // The two-byte character would take bytes 500 and 501, so it is dropped whole and 499 bytes
    // remain.
    EXPECT_EQ(SanitizeStatusMessage(cut.c_str()), std::string(499, 'x'));
    // 498 bytes and a two-byte character make exactly 500, which still fits.
    const std::string fits = std::string(498, 'x') + "表";
    EXPECT_EQ(SanitizeStatusMessage(fits.c_str()), fits);
}

TEST(DocumentPanes, KanjiCodeLanguageAndLockTexts) {
    // The index is the kanji code itself, 0 to 10; code 0 has an empty text, just like a code
    // outside the range.
    const char* const codes[] = {"", "Binary", "ASCII", "SJIS", "EUC", "JIS", "UTF-8", "Unicode LE", "UTF-7", "UTF-8N",
                                 "Unicode BE"};
    for (int code = 0; code <= 10; ++code) EXPECT_STREQ(KanjiCodePaneText(code), codes[code]) << code;
    EXPECT_STREQ(KanjiCodePaneText(-1), "");
    EXPECT_STREQ(KanjiCodePaneText(11), "");
    EXPECT_EQ(LanguagePaneText("Perl5", "Perl"), "Perl5");
    // A leading tilde is stripped and the rest of the name is shown, not the title.
    EXPECT_EQ(LanguagePaneText("~HIDDEN", "Hidden"), "HIDDEN");
    // A name that starts with an underscore is replaced by the title.
    EXPECT_EQ(LanguagePaneText("_x", "タイトル"), "タイトル");
    // An empty name gives an empty text; the title does not step in for it.
    EXPECT_EQ(LanguagePaneText("", "t"), "");
    EXPECT_STREQ(EditLockPaneText(true), "編禁");
    EXPECT_STREQ(EditLockPaneText(false), "");
}

TEST(KanjiCodeLists, CodesToEntriesAndBack) {
    // Indexed by code. The open list has joint entries: 6 and 9 (UTF-8 and UTF-8N) share entry 5,
    // and 7 and 10 (Unicode LE and BE) share entry 6. Codes 0 to 2 fall back to entry 0.
    const int openIndex[] = {0, 0, 0, 1, 2, 3, 5, 6, 4, 5, 6};
    // The save list keeps those codes apart, so 6, 9, 7 and 10 have entries 4, 5, 6 and 7. Codes 0
    // to 3 all lead to entry 0, which is Shift JIS.
    const int saveIndex[] = {0, 0, 0, 0, 1, 2, 4, 6, 3, 5, 7};
    for (int code = 0; code <= 10; ++code) {
        EXPECT_EQ(OpenCodeIndex(code), openIndex[code]) << code;
        EXPECT_EQ(SaveCodeIndex(code), saveIndex[code]) << code;
    }
    // Codes outside 0 to 10 select entry 0 in both lists.
    EXPECT_EQ(OpenCodeIndex(99), 0);
    EXPECT_EQ(SaveCodeIndex(-3), 0);
    // Remembered entry 5 is "UTF-8/8N" and opens as UTF-8; an index past the list is its last entry.
    EXPECT_STREQ(OpenCodeText(5), "UTF-8/8N");
    EXPECT_EQ(OpenCodeAt(5), 6);
    EXPECT_EQ(OpenCodeAt(42), 7);
    EXPECT_STREQ(SaveCodeText(SaveCodeIndex(9)), "UTF-8N");
    EXPECT_EQ(SaveCodeAt(7), 10);
    EXPECT_STREQ(SaveCodeText(SaveCodeIndex(2)), "Shift JIS");
    // Position in the list to line-end value; the two orders differ, so an index must go through
    // LineEndChoiceAt before it is used as a value.
    const int lineEnds[] = {0, 3, 2, 1};
    for (int i = 0; i < kLineEndChoiceCount; ++i) EXPECT_EQ(LineEndChoiceAt(i), lineEnds[i]);
    EXPECT_STREQ(LineEndChoiceText(0), "そのまま");
}

// A reopen command stands for the codes the open dialog's entry of its code reads.
TEST(KanjiCodeLists, ReopenCodeIsTheCodeOfTheOpenEntry) {
    // Starts at 3 because the lower codes have no open entry of their own.
    for (int code = 3; code <= 10; ++code) EXPECT_EQ(ReopenCodeOf(code), OpenCodeAt(OpenCodeIndex(code))) << code;
    // Code 9 sits in joint entry 5, which reads as code 6; in the same way 10 goes through entry 6
    // to 7.
    EXPECT_EQ(ReopenCodeOf(9), 6);
    EXPECT_EQ(ReopenCodeOf(10), 7);
    EXPECT_EQ(ReopenCodeOf(4), 4);
}

TEST(LineTarget, ParametersOfAnotherProcessAreBounded) {
    struct {
        // Wider than the int results, so the values must be bounded before they are narrowed;
        // INT64_MAX as a line has to come out as INT_MAX.
        std::int64_t line, column;
        int wantLine, wantColumn;
    } const cases[] = {
        {10, 0, 10, 0},           {10, 1, 10, 0},         {10, 2, 10, 2},
        {10, 70000, 10, 65000},   {-5, 3, 0, 3},          {INT64_MAX, -1, INT_MAX, 0},
        {5, INT64_MIN, 5, 0},     {5, INT64_MAX, 5, 65000},
    };
    for (const auto& c : cases) {
        // A line is held between 0 and INT_MAX and a column between 0 and 65000. Column 1 also
        // becomes 0, while 2 stays 2.
        const TxLineTarget target = ReadLineTarget(c.line, c.column);
        EXPECT_EQ(target.line, c.wantLine) << c.line << "," << c.column;
        EXPECT_EQ(target.column, c.wantColumn) << c.line << "," << c.column;
    }
}

TEST(SplitRule, HalfMinusFourUnlessTheHalfIsBelow29) {
    // Half of 600 is 300, less 4 gives 296.
    EXPECT_EQ(SplitPosition(600), 296);
    EXPECT_EQ(SplitPosition(58), 25);
    // Integer division makes half of 57 equal to 28, below 29, so the answer is -1 for no split;
    // 58 gives 29 and just passes.
    EXPECT_EQ(SplitPosition(57), -1);
    EXPECT_EQ(SplitPosition(0), -1);
}

}  // namespace
