// The extension-map page's rows: normalising and refusing typed extensions, duplicates, the
// "新規" row, deleting, sorting by each column and the defaults from the languages.
#include "app/options/ExtensionTable.h"

#include "language/LangMap.h"

#include <gtest/gtest.h>

namespace {

// Tests the model behind the extension page, a table of extension, language and tab width that
// always ends in a row for a new entry. Load fills it from a TxExtensionMap, edits, deletions,
// header clicks and Defaults change it by row index, and ApplyTo writes it out to a map. The
// helpers build a small set of languages and a loaded table, and turn the rows into one line of
// text so that order and content are compared together. Indexes refer to the current order, so
// each step depends on those before it.
ExtensionLanguage Language(const char* name, const char* title, std::vector<std::string> extensions, int tab = 8,
                           bool hidden = false) {
    return ExtensionLanguage{name, title, std::move(extensions), tab, hidden};
}

// Two extensions are claimed twice on purpose: h by C and C++, txt by MAIL and TEXT. The tests of
// the defaults need these conflicts.
std::vector<ExtensionLanguage> FourLanguages() {
    return {Language("C", "C言語", {"c", "h"}, 4), Language("C++", "C++", {"cpp", "hpp", "h"}, 4),
            Language("MAIL", "メール", {"txt"}), Language("TEXT", "テキスト", {"txt"})};
}

// Shows a row as extension>language:tab width, separated by blanks, with * for the new row.
std::string Listing(const ExtensionTable& table) {
    std::string text;
    for (const ExtensionRow& row : table.Rows()) {
        if (!text.empty()) text += ' ';
        text += row.isNewRow ? std::string("*") : row.entry.extension + ">" + row.entry.language + ":" +
                                                      std::to_string(row.entry.tabWidth);
    }
    return text;
}

// The entries are set out of order to make the sorting visible, and PERL is not among the four
// languages, so the table must cope with an unknown one. The new row ends up at index 3.
ExtensionTable Loaded() {
    TxExtensionMap map;
    map.Set("txt", "MAIL", 8);
    map.Set("c", "C", 4);
    map.Set("pl", "PERL", 0);
    ExtensionTable table(FourLanguages());
    table.Load(map);
    return table;
}

TEST(NormalizeExtension, StripsDotsAndBlanksAndLowers) {
    const std::pair<const char*, const char*> cases[] = {
        {".TXT ", "txt"}, {"  ..Cpp", "cpp"}, {"\t.h\t", "h"}, {"a b", "a b"}, {"...", ""}, {"", ""},
        // A trail byte in A-Z stays, so does a trail byte 0x5C.
        {"\x83\x41", "\x83\x41"}, {".\x95\x5C", "\x95\x5C"},
    };
    // Dots and blanks go from the ends only; a blank inside stays and is left for
    // HasBadExtensionChar to refuse.
    for (const auto& c : cases) EXPECT_EQ(NormalizeExtension(c.first), c.second) << c.first;
    EXPECT_TRUE(HasBadExtensionChar("a b"));
    EXPECT_TRUE(HasBadExtensionChar("c:"));
    for (const char* bad : {"a.b", "a,b", "a*", "a/b", "a\\b", "a\"b", "a\tb", "a\rb", "a\nb"}) {
        EXPECT_TRUE(HasBadExtensionChar(bad)) << bad;
    }
    // The second byte equals a backslash but belongs to a double-byte character, so the check has
    // to step by characters.
    EXPECT_FALSE(HasBadExtensionChar("\x95\x5C"));  // 表
    EXPECT_FALSE(HasBadExtensionChar("html"));
}

TEST(ExtensionTable, LoadSortsAndKeepsTheNewRowLast) {
    ExtensionTable table = Loaded();
    EXPECT_EQ(Listing(table), "c>C:4 pl>PERL:0 txt>MAIL:8 *");
    // Loading alone does not count as a change.
    EXPECT_FALSE(table.modified);
}

TEST(ExtensionTable, EditingTheNewRowAndExistingRows) {
    ExtensionTable table = Loaded();
    std::string normalized;
    EXPECT_EQ(table.EditExtension(3, ".TXT ", &normalized), ExtensionTable::EditResult::kDuplicate);
    // The normalised form is handed back even when the edit is refused.
    EXPECT_EQ(normalized, "txt");
    EXPECT_EQ(table.EditExtension(3, "a b"), ExtensionTable::EditResult::kBadCharacter);
    EXPECT_EQ(table.EditExtension(3, "c:"), ExtensionTable::EditResult::kBadCharacter);
    // Blank input leaves the new row as it was instead of creating an entry without an extension.
    EXPECT_EQ(table.EditExtension(3, "  "), ExtensionTable::EditResult::kUnchanged);
    // This is the new row's own label, so leaving it as it stands must not create an extension of
    // that name.
    EXPECT_EQ(table.EditExtension(3, "新規"), ExtensionTable::EditResult::kUnchanged);
    EXPECT_FALSE(table.modified);
    EXPECT_EQ(Listing(table), "c>C:4 pl>PERL:0 txt>MAIL:8 *");

    EXPECT_EQ(table.EditExtension(3, ".HTML"), ExtensionTable::EditResult::kChanged);
    // The new row became an entry with TEXT and width 8, and a fresh new row follows. The entry
    // stays at the end; an edit does not sort again.
    EXPECT_EQ(Listing(table), "c>C:4 pl>PERL:0 txt>MAIL:8 html>TEXT:8 *");
    EXPECT_TRUE(table.modified);
    // Compared after normalising, so a different case alone is no change.
    EXPECT_EQ(table.EditExtension(1, "PL"), ExtensionTable::EditResult::kUnchanged);
    EXPECT_EQ(table.EditExtension(1, "pm"), ExtensionTable::EditResult::kChanged);
    EXPECT_EQ(table.Rows()[1].entry.extension, "pm");
    // The same row may keep its own extension in another case, others may not take it.
    EXPECT_EQ(table.EditExtension(0, "C"), ExtensionTable::EditResult::kUnchanged);
    // Row 1 took pm a few lines above.
    EXPECT_EQ(table.EditExtension(0, "pm"), ExtensionTable::EditResult::kDuplicate);
}

TEST(ExtensionTable, LanguageTabWidthAndDelete) {
    ExtensionTable table = Loaded();
    // Setting the width the row already has returns false.
    EXPECT_FALSE(table.SetTabWidth(2, 8));
    EXPECT_TRUE(table.SetTabWidth(2, 12));
    // 33 is refused, and the row keeps 12.
    EXPECT_FALSE(table.SetTabWidth(2, 33));
    EXPECT_TRUE(table.SetLanguage(2, "TEXT"));
    EXPECT_FALSE(table.SetLanguage(3, "TEXT"));  // the "新規" row has no entry
    EXPECT_EQ(Listing(table), "c>C:4 pl>PERL:0 txt>TEXT:12 *");

    // The new row cannot be deleted.
    EXPECT_FALSE(table.Delete(3).has_value());
    EXPECT_EQ(table.Delete(2), std::optional<std::size_t>(1));  // the last entry: the one before it
    // Otherwise the result is the same index, where the following row has moved up.
    EXPECT_EQ(table.Delete(0), std::optional<std::size_t>(0));
    EXPECT_EQ(Listing(table), "pl>PERL:0 *");
    // With no entry left, index 0 is the new row.
    EXPECT_EQ(table.Delete(0), std::optional<std::size_t>(0));
    EXPECT_EQ(Listing(table), "*");
}

TEST(ExtensionTable, SortByEachColumnBothWays) {
    TxExtensionMap map;
    map.Set("b", "TEXT", 8);
    map.Set("a", "C", 2);
    map.Set("d", "MAIL", 4);
    map.Set("c", "C++", 4);
    ExtensionTable table(FourLanguages());
    table.Load(map);
    struct Step {
        int column;
        const char* listing;
    };
    // Titles: "C++" < "C言語" (0x2B < 0x8C) < "テキスト" < "メール".
    const Step steps[] = {
        {0, "d>MAIL:4 c>C++:4 b>TEXT:8 a>C:2 *"},
        {0, "a>C:2 b>TEXT:8 c>C++:4 d>MAIL:4 *"},
        {1, "c>C++:4 a>C:2 b>TEXT:8 d>MAIL:4 *"},
        {1, "d>MAIL:4 b>TEXT:8 a>C:2 c>C++:4 *"},
        // Each column keeps its own direction.
        {2, "a>C:2 c>C++:4 d>MAIL:4 b>TEXT:8 *"},
        {2, "b>TEXT:8 d>MAIL:4 c>C++:4 a>C:2 *"},
        {1, "d>MAIL:4 b>TEXT:8 a>C:2 c>C++:4 *"},
    };
    for (const Step& step : steps) {
        // A click on the column already sorted by turns its direction; a click on another column
        // uses the direction that column had last. So the first click on column 0 gives descending
        // order, since Load had sorted it ascending, and the last step finds column 1 still
        // descending. The new row stays last either way.
        table.ClickHeader(step.column);
        EXPECT_EQ(Listing(table), step.listing) << step.column;
    }
}

// Rows of one language stay together under its title, also beside rows whose language the sheet
// does not know (shown and sorted by its name). The orders agree with Python's sorted() keyed on
// the lowered title and extension bytes.
TEST(ExtensionTable, SortByLanguageTitleWithUnknownLanguages) {
    std::vector<ExtensionLanguage> languages = FourLanguages();
    languages.push_back(Language("PERL5", "Perl Ver5", {"pl", "pm", "cgi"}));
    languages.push_back(Language("WWW", "WWW", {"html", "rhtml", "erb"}));
    languages.push_back(Language("BASIC", "basic", {"bas"}));
    TxExtensionMap map;
    const std::pair<const char*, const char*> entries[] = {
        {"cgi", "PERL5"}, {"erb", "WWW"}, {"foo", "FOO"}, {"hpp", "C++"}, {"pl", "PERL5"}, {"pm", "PERL5"}, {"rhtml", "WWW"},
        {"html", "WWW"},  {"c", "C"},     {"h", "C"},     {"txt", "MAIL"}, {"aaa", "ZED"}, {"bas", "BASIC"}};
    for (const auto& entry : entries) map.Set(entry.first, entry.second, 8);
    ExtensionTable table(languages);
    table.Load(map);
    // Lists the extensions only, as the languages are fixed by the entries above.
    auto order = [&table] {
        std::string text;
        for (const ExtensionRow& row : table.Rows()) text += (text.empty() ? "" : " ") + (row.isNewRow ? "*" : row.entry.extension);
        return text;
    };
    EXPECT_EQ(order(), "aaa bas c cgi erb foo h hpp html pl pm rhtml txt *");
    table.ClickHeader(1);
    // Titles are compared in lower case: basic, c++, c言語, foo, perl ver5, www, zed, メール. Within
    // one title the extension decides, so cgi, pl and pm stay together in that order.
    EXPECT_EQ(order(), "bas hpp c h foo cgi pl pm erb html rhtml aaa txt *");
    table.ClickHeader(1);
    // The exact reverse, extensions within a title included; only the new row keeps its place.
    EXPECT_EQ(order(), "txt aaa rhtml html erb pm pl cgi foo h c hpp bas *");
    EXPECT_EQ(table.TitleOf("FOO"), "FOO");
}

TEST(ExtensionTable, DefaultsFromTheLanguagesReservedExtensions) {
    ExtensionTable table(FourLanguages());
    table.Load(TxExtensionMap());
    table.Defaults();
    // Each doubly claimed extension appears once: h goes to C and txt to MAIL.
    EXPECT_EQ(Listing(table), "c>C:4 cpp>C++:4 h>C:4 hpp>C++:4 txt>MAIL:8 *");
    EXPECT_TRUE(table.modified);

    // A language listed first cannot take a reserved extension; hidden ones take nothing.
    std::vector<ExtensionLanguage> languages = {Language("ASM", "アセンブラ", {"txt", "asm"}),
                                                Language("~HID", "隠し", {"hid"}, 8, true)};
    for (ExtensionLanguage& l : FourLanguages()) languages.push_back(l);
    ExtensionTable other(languages);
    // Works without a Load before it.
    other.Defaults();
    // ASM comes first and claims txt, yet gets only asm, while txt still goes to MAIL. The hidden
    // language's hid is missing.
    EXPECT_EQ(Listing(other), "asm>ASM:8 c>C:4 cpp>C++:4 h>C:4 hpp>C++:4 txt>MAIL:8 *");
}

TEST(ExtensionTable, DefaultsOfTheBuiltInLanguages) {
    // The language map is shared by the whole process, so it is reset to keep other tests from
    // influencing the result.
    ResetLanguageMap();
    std::vector<TxLangProperty*> all;
    LanguageMap().GetAllLanguages(all);
    std::vector<ExtensionLanguage> languages;
    // Turns each language of the map into the description the table takes.
    for (TxLangProperty* language : all) languages.push_back(DescribeLanguage(*language));
    ExtensionTable table(languages);
    table.Defaults();
    TxExtensionMap map;
    table.ApplyTo(map);
    // Stops here if the entry is missing, since the next line dereferences it.
    ASSERT_NE(map.Find("c"), nullptr);
    EXPECT_EQ(map.Find("c")->language, "C");
    EXPECT_EQ(map.Find("h")->language, "C");
    EXPECT_EQ(map.Find("cpp")->language, "C++");
    EXPECT_EQ(map.Find("hpp")->language, "C++");
    EXPECT_EQ(map.Find("txt")->language, "MAIL");
}

TEST(ExtensionTable, ApplyReplacesTheMap) {
    ExtensionTable table = Loaded();
    table.EditExtension(3, "js");
    TxExtensionMap map;
    map.Set("old", "TEXT", 8);
    table.ApplyTo(map);
    // The three loaded entries and js; the new row is not written to the map.
    EXPECT_EQ(map.Count(), 4u);
    // Entries that were in the map before are removed, not merged.
    EXPECT_EQ(map.Find("old"), nullptr);
    ASSERT_NE(map.Find("js"), nullptr);
    EXPECT_EQ(map.Find("js")->language, "TEXT");
    EXPECT_EQ(map.Find("js")->tabWidth, 8);
}

}  // namespace
