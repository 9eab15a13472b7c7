// Completion candidates: the prefix rules of each family, keywords from the scanner, the word
// file and the RCS list, preparation and the cut at 10000, and document words by distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/DocumentSettings.h"
#include "document/LineScanState.h"
#include "tests/document/ScannedDoc.h"
#include "tests/support/ScannerHarness.h"
#include "view/CompletionCandidates.h"
#include "view/CompletionPrefix.h"

namespace {

using doctest_util::ScannedDoc;

// Offsets are positions in line. start and end enclose the word before the caret, and prefixStart
// is where the completion prefix must begin once the family's rule has looked left of the word.
// For "x</tab" the word is 3 to 6 and the prefix starts at 1, so it reads "</tab".
struct PrefixCase {
    const char* name;
    const char* family;
    std::string line;
    int start;  // the word before the caret
    int end;
    int prefixStart;
};

TEST(CompletionPrefix, FamilyRulesMoveThePrefixStart) {
    // For TeX the given word can hold backslashes itself, so the start may also move right: in
    // \a\beg it goes from 0 to the last backslash at 2. A doubled backslash begins no command, and
    // the start stays at 0.
    const PrefixCase cases[] = {
        {"plain word", "C", "  pri", 2, 5, 2},
        {"empty word after dollar", "Perl", "x = $", 5, 5, 4},
        {"a word after dollar stays", "C", "$Da", 1, 3, 1},
        {"HTML open tag", "HTML", "<tab", 1, 4, 0},
        {"HTML close tag", "HTML", "x</tab", 3, 6, 1},
        {"XML close tag", "XML", "</it", 2, 4, 0},
        {"HTML without tag", "HTML", "a tab", 2, 5, 2},
        {"HTML empty after <", "HTML", "<", 1, 1, 0},
        {"tag rule only in markup", "C", "<tab", 1, 4, 1},
        {"TeX last backslash", "TeX", "a\\sec", 0, 5, 1},
        {"TeX doubled backslash passed over", "TeX", "\\\\sec", 0, 5, 0},
        {"TeX two commands", "TeX", "\\a\\beg", 0, 6, 2},
        {"TeX family compared without case", "tex", "x\\it", 0, 4, 1},
        {"no family", nullptr, "abc", 0, 3, 0},
    };
    // The family goes through as a raw pointer, so the last case also checks that a null family
    // leaves the start where it was.
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(KeywordPrefixStart(c.family, c.line.data(), static_cast<int>(c.line.size()), c.start, c.end),
                  c.prefixStart)
            << c.name;
    }
}

// A language whose completion words come from a file beside a pretend module.
class WordFileLanguage : public TxBindableLanguage {
public:
    // Only the path varies between instances. The scanner getter returns null because the tests
    // hand their scanner to the document directly.
    explicit WordFileLanguage(std::string modulePath) : path_(std::move(modulePath)) {}
    const std::string& Name() const override { return name_; }
    int TabWidth() const override { return 8; }
    const std::string& FirstLinePattern() const override { return pattern_; }
    TextScanner* GetScanner() override { return nullptr; }
    Indenter* GetIndenter() override { return nullptr; }
    const TxDocLanguage* DocLanguage() const override { return nullptr; }
    int StoredIndentMode() const override { return 0; }
    int StoredLineSpacing() const override { return 0; }
    int IndentCopiesBlanks() const override { return 2; }
    // The object's own address serves as a handle that is never null; this class loads no library.
    // The const_cast is needed because the method is const while the handle type takes a non-const
    // pointer.
    os::ModuleHandle CompletionModule() const override { return const_cast<WordFileLanguage*>(this); }
    // The word file is found from this path: the test names a .dll here and writes its words to a
    // .txt with the same base name in the same directory.
    std::string CompletionModulePath() const override { return path_; }

private:
    // Must match the name in the section headings that the test writes, [C] and [C exclusive].
    std::string name_ = "C";
    std::string pattern_;
    std::string path_;
};

// A scanned document that also has a language property, which the word file lookup needs. The
// property is a plain pointer that is not owned here, so the language must be declared before the
// document and outlive it.
class BoundDoc : public ScannedDoc {
public:
    BoundDoc(const std::string& bytes, TextScanner* scanner, TxBindableLanguage* property)
        : ScannedDoc(bytes, scanner) {
        language.property = property;
    }
};

std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

// Runs the gathering for one prefix in the given scan state, using that state's descriptor. The
// result is sorted by bytes so that tests can compare whole lists without depending on the order
// of gathering.
std::vector<std::string> Keywords(TxEditorDoc& doc, TextScanner* scanner, const std::string& prefix, int state = 1) {
    std::vector<std::string> out;
    GatherKeywordCandidates(doc, scanner, DescriptorForState(scanner, state), prefix, state, out);
    std::sort(out.begin(), out.end());
    return out;
}

bool Has(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

TEST(KeywordCandidates, CKeywordsFromTheScanner) {
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"program", "C"});
    ScannedDoc doc("wh", scanner.get());
    const std::vector<std::string> words = Keywords(doc, scanner.get(), "wh");
    EXPECT_EQ(words, (std::vector<std::string>{"while"}));
    const std::vector<std::string> un = Keywords(doc, scanner.get(), "un");
    EXPECT_TRUE(Has(un, "union"));
    EXPECT_TRUE(Has(un, "unsigned"));
    // Keywords are longer than the prefix and case-sensitive in C.
    EXPECT_FALSE(Has(Keywords(doc, scanner.get(), "while"), "while"));
    EXPECT_TRUE(Keywords(doc, scanner.get(), "WH").empty());
}

TEST(KeywordCandidates, HtmlTagsAfterOpenAndClose) {
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    ScannedDoc doc("", scanner.get());
    // The prefix comes with its tag characters, as KeywordPrefixStart would deliver it, and the
    // candidate is the complete tag including the closing bracket.
    EXPECT_EQ(Keywords(doc, scanner.get(), "</tab"), (std::vector<std::string>{"</table>"}));
    EXPECT_TRUE(Has(Keywords(doc, scanner.get(), "<tab"), "<table>"));
}

TEST(KeywordCandidates, DollarOffersTheRcsKeywords) {
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"lx_perl5", "Perl5"});
    ASSERT_TRUE(scanner);
    ScannedDoc doc("", scanner.get());
    // A lone dollar is what the prefix rule yields for an empty word after a dollar sign. The list
    // may hold other candidates too, hence the search for each keyword instead of a comparison of
    // the whole list.
    const std::vector<std::string> all = Keywords(doc, scanner.get(), "$");
    for (const char* rcs : kRcsKeywords) EXPECT_TRUE(Has(all, rcs)) << rcs;
    // Compared without case over the prefix's length.
    const std::vector<std::string> r = Keywords(doc, scanner.get(), "$r");
    EXPECT_TRUE(Has(r, "$Revision$"));
    EXPECT_TRUE(Has(r, "$RCSfile$"));
    EXPECT_FALSE(Has(r, "$Id$"));
}

TEST(KeywordCandidates, WordFileAddsOrReplacesTheScannersKeywords) {
    const std::string module = TempPath("lx_complete_words.dll");
    const std::string file = TempPath("lx_complete_words.txt");
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"program", "C"});
    WordFileLanguage language(module);
    BoundDoc doc("", scanner.get(), &language);
    {
        // The file holds a backslash and a c after whisper; the candidate carries the byte 0x7f in
        // that place. The stream is a temporary, so it is closed and its content written out
        // before the lookup.
        std::ofstream(file, std::ios::binary) << "[C]\nwhisper\\c()\nwhich\n";
    }
    // The dictionaries outlive a single lookup, so they are released before each one that must see
    // newly written content. Without this the second lookup could still answer from the first
    // file.
    TxEditorDoc::ReleaseCompletionDictionaries();
    EXPECT_EQ(Keywords(doc, scanner.get(), "wh"), (std::vector<std::string>{"which", "while", "whisper\x7f()"}));
    {
        // An exclusive section replaces the scanner's keywords: "while" was offered beside the
        // file's words before and must now be gone.
        std::ofstream(file, std::ios::binary) << "[C exclusive]\nwhisper\n";
    }
    TxEditorDoc::ReleaseCompletionDictionaries();
    EXPECT_EQ(Keywords(doc, scanner.get(), "wh"), (std::vector<std::string>{"whisper"}));
    // Released once more so that no later test gets words from the file that is removed next.
    TxEditorDoc::ReleaseCompletionDictionaries();
    std::remove(file.c_str());
}

TEST(PrepareCandidates, SortsMergesEqualTextsAndKeepsMarkers) {
    const TxCandidateSet set = PrepareCandidates({"printf(\x7f)", "if (\x7f) {\n}", "int", "printf()", "if"}, "\r\n");
    EXPECT_EQ(set.texts, (std::vector<std::string>{"if", "if () {\r\n}", "int", "printf()"}));
    // An assertion, because at() throws when the key is missing.
    ASSERT_EQ(set.markers.count("printf()"), 1u);
    // The first of equal texts wins: the one with the marker.
    EXPECT_EQ(set.markers.at("printf()").last, 7);
    // Marker offsets count in the finished text, with the marker byte taken out: "if (" is four
    // characters long, so the caret belongs at 4.
    EXPECT_EQ(set.markers.at("if () {\r\n}").first, 4);
    EXPECT_EQ(set.markers.count("int"), 0u);
    // The longest text is "if () {\r\n}": seven characters, two for the line end that replaced \n,
    // and the brace.
    EXPECT_EQ(set.longest, 10u);
    EXPECT_FALSE(set.truncated);
}

TEST(PrepareCandidates, MoreThanTenThousandAreCut) {
    for (std::size_t count : {std::size_t{10000}, std::size_t{10001}}) {
        std::vector<std::string> raw;
        for (std::size_t i = 0; i < count; ++i) {
            // Starting at 100000 gives every word six characters, so sorting by text keeps the
            // order of the numbers: 0 becomes w00000 and 10000 becomes w10000.
            std::string word = std::to_string(100000 + i);
            word[0] = 'w';
            // Only the last word has a marker. With 10001 words it is the one cut off, with 10000
            // it stays, which gives the expected marker counts of 0 and 1.
            if (i == count - 1) word += '\x7f';
            raw.push_back(word);
        }
        const TxCandidateSet set = PrepareCandidates(raw, "\r\n");
        EXPECT_EQ(set.texts.size(), 10000u) << count;
        EXPECT_EQ(set.truncated, count > 10000) << count;
        EXPECT_EQ(set.texts.front(), "w00000");
        // The cut one's marker entry goes with it.
        EXPECT_EQ(set.markers.size(), count > 10000 ? 0u : 1u) << count;
    }
}

// Searches the whole document, with both line bounds inclusive. The position is the start of the
// caret's word, not the caret. Directions, limit and character mode keep their defaults unless a
// test sets them.
TxWordSearch Search(TxEditorDoc& doc, int line, int offset, const std::string& prefix) {
    TxWordSearch s;
    s.wordStart = TxFilePos{line, offset};
    s.prefix = prefix;
    s.firstLine = 0;
    s.lastLine = doc.LineCount() - 1;
    return s;
}

TEST(WordCandidates, NearerDistanceWinsInBothDirections) {
    // "counter" three lines above and two below the caret line; "count" is the prefix itself.
    ScannedDoc doc("counter = 1;\nx\ny\ncou\nz\ncounter++; country\nCounting\n");
    const std::map<std::string, int> words = CollectCompletionWords(doc, Search(doc, 3, 0, "cou"));
    // The value is the signed line distance, negative above the caret. "counter" is found at -3
    // and at 2, and 2 is kept as the nearer. "Counting" is missing because the prefix is compared
    // with case.
    EXPECT_EQ(words, (std::map<std::string, int>{{"counter", 2}, {"country", 2}}));
}

TEST(WordCandidates, DirectionsAndLineBounds) {
    ScannedDoc doc("alpha1\nalpha2\nal\nalpha3\nalpha4\n");
    TxWordSearch s = Search(doc, 2, 0, "al");
    // Directions are bits: 2 searches above the caret, 1 below, and 3 both.
    s.directions = 2;
    EXPECT_EQ(CollectCompletionWords(doc, s), (std::map<std::string, int>{{"alpha1", -2}, {"alpha2", -1}}));
    s.directions = 1;
    EXPECT_EQ(CollectCompletionWords(doc, s), (std::map<std::string, int>{{"alpha3", 1}, {"alpha4", 2}}));
    s.directions = 3;
    s.firstLine = 1;
    s.lastLine = 3;
    EXPECT_EQ(CollectCompletionWords(doc, s), (std::map<std::string, int>{{"alpha2", -1}, {"alpha3", 1}}));
}

TEST(WordCandidates, HitsMustStartAWordLongerThanThePrefix) {
    ScannedDoc doc("xvalue val value_2 val\nval\n");
    const std::map<std::string, int> words = CollectCompletionWords(doc, Search(doc, 1, 0, "val"));
    // "xvalue" has the prefix inside the word, and "val" is no longer than the prefix itself. The
    // underscore belongs to the word, so "value_2" comes back whole.
    EXPECT_EQ(words, (std::map<std::string, int>{{"value_2", -1}}));
}

TEST(WordCandidates, SameLineWordsOnBothSides) {
    ScannedDoc doc("before bef after_x bef befall\n");
    // The caret's word is the second "bef" (offset 19).
    const std::map<std::string, int> words = CollectCompletionWords(doc, Search(doc, 0, 19, "bef"));
    EXPECT_EQ(words, (std::map<std::string, int>{{"befall", 0}, {"before", 0}}));
}

TEST(WordCandidates, EachDirectionStopsAfterTheLimit) {
    ScannedDoc doc("k1\nk2\nk3\nk\nk4\nk5\nk6\n");
    TxWordSearch s = Search(doc, 3, 0, "k");
    // The limit counts for each direction separately, so two allows four words in all; k1 and k6
    // are the ones left out.
    s.maxWords = 2;
    EXPECT_EQ(CollectCompletionWords(doc, s), (std::map<std::string, int>{{"k2", -2}, {"k3", -1}, {"k4", 1}, {"k5", 2}}));
}

TEST(WordCandidates, NearestWordsDropTheFarthest) {
    const std::map<std::string, int> words = {{"far", -9}, {"up", -2}, {"down", 2}, {"near", 1}, {"b2", 2}};
    // Ties in distance: the same distance by collation, the word above first.
    EXPECT_EQ(NearestWords(words, 3), (std::vector<std::string>{"b2", "near", "up"}));
    EXPECT_EQ(NearestWords(words, 4), (std::vector<std::string>{"b2", "down", "near", "up"}));
    EXPECT_EQ(NearestWords(words, 10).size(), 5u);
}

TEST(WordCandidates, JapaneseWordsByTheirCharacterMode) {
    ScannedDoc doc("漢字変換 漢字\n漢\n");
    TxWordSearch s = Search(doc, 1, 0, "漢");
    // Both words start with the prefix and are longer than it, and the blank between them keeps
    // them apart.
    s.japanese = 1;
    EXPECT_EQ(CollectCompletionWords(doc, s), (std::map<std::string, int>{{"漢字", -1}, {"漢字変換", -1}}));
}

}  // namespace
