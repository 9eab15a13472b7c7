// The three plug-ins' entry points: language tables, ids, tag patterns and the scanner base.
#include "plugins/common/PluginEntry.h"
#include "plugins/common/PluginScanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what the namespaces lx_web, lx_perl5 and lx_batch hand out: a language table, a scanner
// made by id and a tag pattern that may be null. A table stores no length, so Ids walks it up to
// the record with a null id; comparing its result fixes both the order and the number of the web
// entries. The last test runs a bare PluginScanner twice over one ScanContext, the second call
// going on from where the first left cur.
std::vector<std::string> Ids(const LanguageRecord* table) {
    std::vector<std::string> ids;
    for (; table->id; ++table) ids.push_back(table->id);
    return ids;
}

TEST(PluginFrame, LanguageTables) {
    EXPECT_EQ(Ids(lx_web::GetLangTable()),
              (std::vector<std::string>{"HTML40", "ASP(VBS)", "ASP(JS)", "ASP(PHP)", "JSP", "PHP", "PSP",
                                        "JavaScript", "VBScript", "CSS", "ASP.NET(VB)", "ASP.NET(CS)",
                                        "ASP.NET(C++)", "VB.NET", "C#.NET", "C++.NET", "eRuby"}));
    const LanguageRecord* perl = lx_perl5::GetLangTable();
    EXPECT_STREQ(perl[0].id, "Perl5");
    EXPECT_STREQ(perl[0].title, "Perl Ver5");
    EXPECT_STREQ(perl[0].extensions, "pl pm cgi");
    EXPECT_EQ(perl[0].tabWidth, 4);
    EXPECT_EQ(perl[1].id, nullptr);
    const LanguageRecord* batch = lx_batch::GetLangTable();
    EXPECT_STREQ(batch[0].id, "Batch");
    EXPECT_STREQ(batch[0].title, "DOS Batch");
    EXPECT_STREQ(batch[0].extensions, "bat cmd");
    EXPECT_EQ(batch[0].tabWidth, 4);
    EXPECT_EQ(batch[1].id, nullptr);
    // The index follows the id order checked above, where PHP is sixth; reordering the table
    // breaks this line too.
    const LanguageRecord& php = lx_web::GetLangTable()[5];
    EXPECT_STREQ(php.title, "WWW PHP");
    EXPECT_STREQ(php.extensions, "php php3 php4 phtml phps");
    EXPECT_EQ(php.tabWidth, 8);
}

TEST(PluginFrame, IdsCompareExactlyAndBlankIdsGiveNull) {
    for (const char* id : {"html40", "HTML40 ", " ", "", "\t\r\n", "Unknown"})
        EXPECT_EQ(std::unique_ptr<TextScanner>(lx_web::CreateTextScanner(id)), nullptr) << id;
    for (const char* id : {"batch", "Batch ", " ", "", "BATCH"})
        EXPECT_EQ(std::unique_ptr<TextScanner>(lx_batch::CreateTextScanner(id)), nullptr) << id;
    // With null expected there is nothing to free, so the raw pointer is compared. The other calls
    // go through unique_ptr, because a scanner that is returned belongs to the caller.
    EXPECT_EQ(lx_web::CreateTextScanner(nullptr), nullptr);
    EXPECT_EQ(lx_perl5::CreateTextScanner(nullptr), nullptr);
    EXPECT_EQ(lx_batch::CreateTextScanner(nullptr), nullptr);
    EXPECT_NE(std::unique_ptr<TextScanner>(lx_batch::CreateTextScanner("Batch")), nullptr);
}

TEST(PluginFrame, TagPatterns) {
    EXPECT_STREQ(lx_perl5::GetTagPattern(), "at (.*) line ([0-9]+)");
    EXPECT_EQ(lx_web::GetTagPattern(), nullptr);
    EXPECT_EQ(lx_batch::GetTagPattern(), nullptr);
}

TEST(PluginFrame, BaseScannerTakesTheRestOfTheLineAsText) {
    PluginScanner scanner;
    EXPECT_EQ(scanner.caseSensitive, 1);
    EXPECT_EQ(scanner.foldUpper, 0);
    EXPECT_EQ(scanner.lineIndependent, 1);
    EXPECT_EQ(scanner.blockNavigation, 0);
    EXPECT_EQ(scanner.longestKeyword, 0);
    EXPECT_STREQ(scanner.descriptor->familyName, "TEXT");
    EXPECT_STREQ(scanner.descriptor->languageName, "TEXT");
    EXPECT_EQ(scanner.descriptor->headingPattern, nullptr);
    const char text[] = {'a', 'b', 'c'};
    ScanContext context{};
    // The array has no terminating zero, so end is the only thing that tells the scanner where to
    // stop.
    context.cur = text;
    context.end = text + 3;
    // State and token class start at non-zero values, so the checks below can show that the class
    // is reset to 0 while the state is kept.
    context.state = 300;
    context.tokenClass = 9;
    EXPECT_EQ(scanner.ScanToken(&context), 3);
    EXPECT_EQ(context.tokenStart, text);
    EXPECT_EQ(context.textStart, text);
    EXPECT_EQ(context.cur, text + 3);
    EXPECT_EQ(context.tokenClass, 0);
    EXPECT_EQ(context.state, 300);
    EXPECT_EQ(scanner.ScanToken(&context), 0);
    EXPECT_FALSE(scanner.IsWordChar('a'));
    EXPECT_EQ(scanner.GetHelp("abc", 1), nullptr);
}

}  // namespace
