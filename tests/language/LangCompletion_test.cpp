// Completion dictionaries: the word-file parser over a table of files, prefix matching with
// markers and case modes, and reloading when the file's time changes.
#include "language/LangCompletion.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang_test::LangRegistryTest;

// Each row of the table becomes a real file in the temporary share folder, which a fresh
// dictionary parses. The test then compares the words offered, whether a list came back and the
// list's exclusive value. The second fixture goes through Load, which works out the path from a
// module and a file name and depends on the file's time, so its tests set that time by hand after
// writing. The word vector is cleared between queries so that an earlier answer cannot pass for a
// new one.
struct ParseCase {
    const char* name;
    std::string file;
    const char* language;
    const char* prefix;
    bool matchCase;
    std::vector<std::string> expected;  // empty with hasList false: no list at all
    bool hasList;
    int exclusive;
};

// GoogleTest finds this by argument lookup and uses it to print the row in failure messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class LangCompletionParse : public LangRegistryTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(LangCompletionParse, OffersTheWordsOfTheSection) {
    const ParseCase& c = GetParam();
    share_.Write("words.txt", c.file);
    TxCompletionDictionary dictionary;
    ASSERT_TRUE(dictionary.ReadFile(share_.File("words.txt")));
    std::vector<std::string> words;
    const TxCompletionList* list = dictionary.GetCompletions(c.language, c.prefix, &words, c.matchCase);
    // A list and its words are separate answers: a section whose words all fail the prefix still
    // returns a list, with nothing added to the vector.
    ASSERT_EQ(list != nullptr, c.hasList);
    EXPECT_EQ(words, c.expected);
    if (list) {
        EXPECT_EQ(list->exclusive, c.exclusive);
    }
}

// Longer than the 1023 bytes that the last row expects back. The following word must be "after",
// so the other 977 bytes may not turn up as a word of their own.
const std::string kLong(2000, 'q');

// "pri" offers "printf(" with its marker stored as 0x7F, but not "pr", which is shorter than the
// prefix. The literal "b\x01" "c" is split because a hex escape would swallow the c as another
// digit. In "\x83\x5D" the second byte has the value of ']' but belongs to a two-byte character,
// so the header must not end there.
INSTANTIATE_TEST_SUITE_P(
    Table, LangCompletionParse,
    ::testing::Values(
        ParseCase{"ExclusiveNoCase", "[C++ exclusive nocase]\nPrintf\nputs\n", "c++", "PRI", true, {"Printf"}, true, 1},
        ParseCase{"MarkerIgnoredInComparison", "[C]\nprintf(\\c)\npr\n", "C", "pri", false, {"printf(\x7f)"}, true, 0},
        ParseCase{"LongerThanThePrefixOnly", "[C]\nfor\nforeach\n", "C", "for", false, {"foreach"}, true, 0},
        ParseCase{"EmptyPrefixGivesAll", "[C]\nb\na\n", "C", "", false, {"b", "a"}, true, 0},
        ParseCase{"CaseModeFollowsTheCaller", "[C]\nAbc\n", "C", "ab", true, {}, true, 0},
        ParseCase{"CaseOptionWins", "[C case]\nAbc\n", "C", "ab", false, {}, true, 0},
        ParseCase{"NoCaseOptionWins", "[C nocase]\nAbc\n", "C", "ab", true, {"Abc"}, true, 0},
        ParseCase{"BlanksCommentsAndEarlyLinesSkipped",
                  "before\n  // comment\n\n[ C ]  \n   indented word  \n// x\n", "C", "", false, {"indented word"},
                  true, 0},
        ParseCase{"EscapesDecoded", "[C]\na\\sb\\ic\n", "C", "", false, {"a b\x01" "c"}, true, 0},
        ParseCase{"DuplicatesInASectionSkipped", "[C]\nx1\nx1\n[C]\nx1\n", "C", "", false, {"x1", "x1"}, true, 0},
        ParseCase{"SecondSectionKeepsTheFirstOptions", "[C]\na1\n[c exclusive]\na2\n", "C", "", false, {"a1", "a2"},
                  true, 0},
        ParseCase{"OptionsEndAtHashAndSlashes", "[C # exclusive]\n[D // exclusive]\n[E, exclusive]\nw\n", "C", "",
                  false, {}, true, 0},
        ParseCase{"CommaSeparatedOptions", "[E,exclusive,case]\nw\n", "e", "", false, {"w"}, true, 1},
        ParseCase{"EmptyNameIsNoSection", "[ ]\nw\n", "", "", false, {}, false, 0},
        ParseCase{"OtherLanguageHasNoList", "[C]\nw\n", "Perl5", "", false, {}, false, 0},
        ParseCase{"TrailByteBracketIsNotTheEnd", "[\x83\x5D]\nw\n", "\x83\x5D", "", false, {"w"}, true, 0},
        ParseCase{"LongLineDropsItsRest", "[C]\n" + kLong + "\nafter\n", "C", "", false,
                  {std::string(1023, 'q'), "after"}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class LangCompletionLoad : public LangRegistryTest {};

TEST_F(LangCompletionLoad, ReadsTheBuiltInFileAgainWhenItsTimeChanges) {
    share_.Write("lx_builtin.txt", "[C]\nalpha\n");
    // The C++ library may keep times more coarsely than the file system: start from a time it
    // can give back exactly.
    share_.Touch("lx_builtin.txt", 0);
    // One object serves all the loads below, because the remembered time that decides on rereading
    // lives in it.
    TxCompletionDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(ProgramModule(), ""));
    EXPECT_EQ(dictionary.Path(), share_.File("lx_builtin.txt"));
    std::vector<std::string> words;
    dictionary.GetCompletions("C", "", &words, false);
    EXPECT_EQ(words, (std::vector<std::string>{"alpha"}));

    // New text under the same time is not read; a new time is.
    const auto time = share_.Time("lx_builtin.txt");
    share_.Write("lx_builtin.txt", "[C]\nbeta\n");
    // Writing gave the file a new time, so the old one is put back; otherwise the next Load would
    // read beta.
    share_.SetTime("lx_builtin.txt", time);
    ASSERT_TRUE(dictionary.Load(ProgramModule(), ""));
    words.clear();
    dictionary.GetCompletions("C", "", &words, false);
    EXPECT_EQ(words, (std::vector<std::string>{"alpha"}));
    share_.Touch("lx_builtin.txt", 10);
    ASSERT_TRUE(dictionary.Load(ProgramModule(), ""));
    words.clear();
    dictionary.GetCompletions("C", "", &words, false);
    EXPECT_EQ(words, (std::vector<std::string>{"beta"}));

    share_.Remove("lx_builtin.txt");
    EXPECT_FALSE(dictionary.Load(ProgramModule(), ""));
}

TEST_F(LangCompletionLoad, APluginsFileSitsBesideItWithTheTextExtension) {
    share_.Write("lx_perl5.txt", "[Perl5]\nprint\n");
    // Its address serves merely as a non-null module handle. With a null handle the same path is
    // refused, although the text file exists.
    int module = 0;
    TxCompletionDictionary dictionary;
    EXPECT_FALSE(dictionary.Load(nullptr, share_.File("lx_perl5.dll")));
    ASSERT_TRUE(dictionary.Load(&module, share_.File("lx_perl5.dll")));
    EXPECT_EQ(dictionary.Path(), share_.File("lx_perl5.txt"));
    std::vector<std::string> words;
    // The section is found as "perl5" even with matchCase true, so that flag governs the words and
    // not the language name.
    EXPECT_NE(dictionary.GetCompletions("perl5", "pr", &words, true), nullptr);
    EXPECT_EQ(words, (std::vector<std::string>{"print"}));
    TxCompletionDictionary missing;
    EXPECT_FALSE(missing.Load(&module, share_.File("lx_gone.dll")));
}

}  // namespace
