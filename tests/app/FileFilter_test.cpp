// The open and save dialogs' filter built from the languages: golden strings, the preselected
// entry and the dialog form.
#include "app/FileFilter.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Checks the filter text built for the file dialogs, entry by entry, along with the returned entry
// count and the zero-based preselected index. The seven entries here precede the languages, so the
// first language has index 7. Most tests feed the same small language list and vary the named
// language or the extra extension; the last one converts a finished filter to the NUL-separated
// form.
const char kFixed[] =
    "すべてのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|Velin ﾌﾟﾛｼﾞｪｸﾄ (*.vel)|*.vel|"
    "Word,Excel (*.doc,*.xl*)|*.doc;*.xl*|PDFﾌｧｲﾙ (*.pdf)|*.pdf|実行ﾌｧｲﾙ (*.exe,*.com)|*.exe;*.com|"
    "ﾊﾞｯﾁﾌｧｲﾙ (*.bat,*.cmd)|*.bat;*.cmd|";

// Plain byte order keeps the expected strings independent of the locale: '+' is below any lead
// byte, so "C++" sorts before "C言語".
int ByBytes(const char* a, const char* b) { return std::strcmp(a, b); }

// The built-in languages as the language map lists them.
std::vector<TxFilterLanguage> BuiltIns() {
    // TEXT and MAIL get no entries of their own, so these four languages add only two.
    return {{"TEXT", "テキスト", "txt"}, {"C", "C言語", "c h"}, {"CPP", "C++", "cpp cxx hpp"}, {"MAIL", "メール", "eml"}};
}

TEST(FileFilter, WithoutLanguagesTheFixedListOfTwelve) {
    std::string filter;
    // An arbitrary start value: with no languages the index must come back untouched.
    int index = 5;
    EXPECT_EQ(BuildFileFilter(filter, {}, "TEXT", &index, "pl", &ByBytes), 12);
    EXPECT_EQ(filter,
              "すべてのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|C,C++言語 (*.c*,*.h)|*.c*;*.h|"
              "ｱｾﾝﾌﾞﾘ言語 (*.a*,*.inc,*.src,*.ma*)|*.a*;*.inc;*.src;*.ma*|構造化ｱｾﾝﾌﾞﾘ言語 (*.s*,*.p*,*.h*)|*.s*;*.p*;*.h*|"
              "ﾍｯﾀﾞﾌｧｲﾙ (*.h*,*.pch)|*.h*;*.pch|Word,Excel (*.doc,*.xl*)|*.doc;*.xl*|PDFﾌｧｲﾙ (*.pdf)|*.pdf|"
              "実行ﾌｧｲﾙ (*.exe,*.com)|*.exe;*.com|ﾊﾞｯﾁﾌｧｲﾙ (*.bat,*.cmd)|*.bat;*.cmd|HTML (*.html,*.htm)|*.html;*.htm|"
              "Perl (*.pl,*.pm)|*.pl;*.pm||");
    EXPECT_EQ(index, 5);
}

TEST(FileFilter, BuiltInLanguagesFollowTheFixedEntriesSortedByTitle) {
    std::string filter;
    int index = -1;
    EXPECT_EQ(BuildFileFilter(filter, BuiltIns(), "CPP", &index, nullptr, &ByBytes), 9);
    EXPECT_EQ(filter, std::string(kFixed) + "C++ (*.cpp,*.cxx,*.hpp)|*.cpp;*.cxx;*.hpp|C言語 (*.c,*.h)|*.c;*.h||");
    EXPECT_EQ(index, 7);
}

TEST(FileFilter, TextAndMailPreselectTheTextFileEntry) {
    // The lower-case "text" shows that the name is matched without regard to case.
    for (const char* name : {"TEXT", "MAIL", "text"}) {
        std::string filter;
        int index = -1;
        BuildFileFilter(filter, BuiltIns(), name, &index, nullptr, &ByBytes);
        EXPECT_EQ(index, 1) << name;
    }
}

TEST(FileFilter, TheNamedLanguageTakesTheExtraExtensionOnce) {
    std::string filter;
    int index = -1;
    // The leading dot is removed before the extension joins the named language's list.
    BuildFileFilter(filter, BuiltIns(), "C", &index, ".inc", &ByBytes);
    EXPECT_EQ(filter, std::string(kFixed) + "C++ (*.cpp,*.cxx,*.hpp)|*.cpp;*.cxx;*.hpp|C言語 (*.c,*.h,*.inc)|*.c;*.h;*.inc||");
    EXPECT_EQ(index, 8);
    // "H" equals the existing "h" apart from case, so nothing is added. Reusing the string also
    // shows that each call replaces its content.
    BuildFileFilter(filter, BuiltIns(), "C", &index, "H", &ByBytes);
    EXPECT_EQ(filter, std::string(kFixed) + "C++ (*.cpp,*.cxx,*.hpp)|*.cpp;*.cxx;*.hpp|C言語 (*.c,*.h)|*.c;*.h||");
}

TEST(FileFilter, LanguagesWhoseTextWouldSplitAnEntryAreLeftOut) {
    std::vector<TxFilterLanguage> languages = BuiltIns();
    // A bar in the title or the extensions, an empty title or an empty extension list drops a
    // language. Of the six added here only Perl and "ポ" remain, giving 7 + 4 = 11 entries.
    languages.push_back({"Bad", "A|B", "ab"});
    languages.push_back({"Worse", "Worse", "w|x"});
    languages.push_back({"Perl5", "Perl", ".pl .pm"});
    languages.push_back({"Empty", "", "e"});
    languages.push_back({"NoExt", "No extensions", ""});
    // "ポ" is 0x83 0x7C: its trail byte is no bar.
    languages.push_back({"Sjis", "ポ", "po"});
    std::string filter;
    int index = -1;
    EXPECT_EQ(BuildFileFilter(filter, languages, "Perl5", &index, nullptr, &ByBytes), 11);
    EXPECT_EQ(filter, std::string(kFixed) +
                          "C++ (*.cpp,*.cxx,*.hpp)|*.cpp;*.cxx;*.hpp|C言語 (*.c,*.h)|*.c;*.h|Perl (*.pl,*.pm)|*.pl;*.pm|"
                          "ポ (*.po)|*.po||");
    EXPECT_EQ(index, 9);
    BuildFileFilter(filter, languages, "Bad", &index, nullptr, &ByBytes);
    // The 9 is left over from the call before, since this one does not write the index.
    EXPECT_EQ(index, 9) << "a left-out language preselects nothing";
}

TEST(FileFilter, TheDialogFormEndsEveryEntryWithANul) {
    const std::string dialog = FilterForDialog("ポ (*.po)|*.po||");
    // The explicit length keeps the embedded NULs: 9 bytes of title, a NUL, 4 of pattern and two
    // NULs make 16.
    EXPECT_EQ(dialog, std::string("ポ (*.po)\0*.po\0\0", 16));
}

}  // namespace
