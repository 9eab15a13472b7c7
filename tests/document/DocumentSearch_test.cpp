// The document's search loops: positions, wrap, line limit, skip flag, backward walks, the Esc
// stop, and plain and fuzzy positions against Python's cp932 codec.
#include "document/EditorDoc.h"
#include "document/SearchState.h"

#include "DocTestUtil.h"
#include "base/KeyProbe.h"
#include "language/FuzzyFlags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using doctest_util::Load;

enum class Walk { Forward, Backward };

struct SearchCase {
    const char* name;
    std::string text;
    std::string find;
    // In the table, 0 searches plain text, 1 whole words and 2 a regular expression.
    int mode;
    std::uint32_t fuzzy;
    Walk walk;
    TxFilePos from;
    bool wrap;
    bool skip;
    int result;  // match length or a negative result
    // Compared only when result is not negative; rows that find nothing leave it empty.
    TxFilePos at;
    bool wrapped;
};

class SearchLoopTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchLoopTest, FindsMatch) {
    const SearchCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    // The position goes in as the caret and comes back as the start of the match, so it has to be
    // a copy of the row's value.
    TxFilePos pos = c.from;
    bool wrapped = false;
    int result = c.walk == Walk::Forward
                     ? doc.FindInDocument(&pos, c.find, true, c.mode, c.wrap, 0, &wrapped, c.skip, c.fuzzy)
                     : doc.FindInDocumentBackward(&pos, c.find, true, c.mode, c.wrap, 0, &wrapped, c.skip, c.fuzzy);
    EXPECT_EQ(result, c.result);
    if (result >= 0) {
        EXPECT_EQ(pos.line, c.at.line);
        EXPECT_EQ(pos.offset, c.at.offset);
    }
    // Checked for misses too. RegexNotFound wraps and still finds nothing, so it expects true,
    // while the empty plain needle expects false although wrapping was allowed.
    EXPECT_EQ(wrapped, c.wrapped);
}

constexpr Walk F = Walk::Forward;
constexpr Walk B = Walk::Backward;
constexpr std::uint32_t Z = fuzzy::kWidth;

// Offsets and lengths are bytes. In ＡＢAB the wide letters fill 0 to 3, so the narrow match before
// caret 6 is at 4 with length 2. In ABＡＢ the wide match covers 2 to 5 and ends past caret 5, so
// the walk goes back to 0. A regex \n takes the whole terminator: b with CR LF gives length 3,
// with LF alone 2. Misses return -1 for plain text and -2 for a regex; a bad pattern returns -3.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchLoopTest,
    ::testing::Values(
        SearchCase{"PlainNextLine", "abc\r\nxbc", "bc", 0, 0, F, {0, 2}, false, false, 2, {1, 1}, false},
        SearchCase{"PlainWrapFindsBeforeCaret", "abc\nxyz", "ab", 0, 0, F, {1, 1}, true, false, 2, {0, 0}, true},
        SearchCase{"PlainNoWrapNotFound", "abc\nxyz", "ab", 0, 0, F, {1, 1}, false, false, -1, {}, false},
        SearchCase{"WrapSearchesStartLineAgain", "xab", "ab", 0, 0, F, {0, 2}, true, false, 2, {0, 1}, true},
        SearchCase{"NeverInsideCharacter", "ー[", "[", 0, 0, F, {0, 0}, false, false, 1, {0, 2}, false},
        SearchCase{"EmptyPlainNotFound", "abc", "", 0, 0, F, {0, 0}, true, false, -1, {}, false},
        SearchCase{"WholeWordLoose", "cat concat cat", "cat", 1, 0, F, {0, 1}, false, false, 3, {0, 11}, false},
        SearchCase{"BackwardTakesMatchEndingAtCaret", "abab", "ab", 0, 0, B, {0, 4}, false, false, 2, {0, 2}, false},
        SearchCase{"BackwardSkipsMatchPastCaret", "abab", "ab", 0, 0, B, {0, 3}, false, false, 2, {0, 0}, false},
        SearchCase{"BackwardPreviousLine", "ab\nxx", "ab", 0, 0, B, {1, 1}, false, false, 2, {0, 0}, false},
        SearchCase{"BackwardWrapsToEnd", "xx\nab", "ab", 0, 0, B, {0, 1}, true, false, 2, {1, 0}, true},
        // Fuzzy width: "ＡＢ" matches the two-byte "AB" and the four-byte "ＡＢ" alike.
        SearchCase{"BackwardFuzzyShortMatchBeforeCaret", "ＡＢAB", "ＡＢ", 0, Z, B, {0, 6}, false, false, 2, {0, 4}, false},
        SearchCase{"BackwardFuzzyLongMatchPastCaret", "ABＡＢ", "AB", 0, Z, B, {0, 5}, false, false, 2, {0, 0}, false},
        SearchCase{"RegexEmptyMatchSkipped", "abc", "x*", 2, 0, F, {0, 1}, false, true, 0, {0, 2}, false},
        SearchCase{"RegexEmptyMatchAtCaretWithoutSkip", "abc", "x*", 2, 0, F, {0, 1}, false, false, 0, {0, 1}, false},
        SearchCase{"RegexSkipAtLineEndGoesOn", "ab\ncd", "^", 2, 0, F, {0, 2}, false, true, 0, {1, 0}, false},
        SearchCase{"RegexMatchesLineBreak", "ab\r\ncd", "b\\n", 2, 0, F, {0, 0}, false, false, 3, {0, 1}, false},
        SearchCase{"RegexBadPattern", "abc", "a(", 2, 0, F, {0, 0}, false, false, -3, {}, false},
        SearchCase{"RegexNotFound", "abc", "z", 2, 0, F, {0, 0}, true, false, -2, {}, true},
        SearchCase{"RegexBackwardLastBeforeCaret", "a1a2a3", "a[0-9]", 2, 0, B, {0, 5}, false, false, 2, {0, 2}, false},
        SearchCase{"RegexBackwardEndBoundSkipsStartLine", "ab\nab", "b$", 2, 0, B, {1, 1}, false, false, 1, {0, 1}, false},
        SearchCase{"RegexBackwardEmptyAtCaretSkipped", "ab", "x*", 2, 0, B, {0, 2}, false, true, 0, {0, 1}, false},
        SearchCase{"RegexBackwardLineBreakInLaterLine", "ab\ncd", "b\\n", 2, 0, B, {1, 1}, false, false, 2, {0, 1}, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The limit counts the starting line. The match is on the fourth line, so 3 stops just short of it
// and 4 reaches it. Elsewhere in these tests a limit of 0 lets the walk run on.
TEST(SearchLoop, LineLimitStopsTheWalk) {
    TxEditorDoc doc;
    Load(doc, "a\nb\nc\nhit");
    TxFilePos pos{0, 0};
    EXPECT_EQ(doc.FindInDocument(&pos, "hit", true, 0, false, 3, nullptr, false, 0), -1);
    pos = TxFilePos{0, 0};
    EXPECT_EQ(doc.FindInDocument(&pos, "hit", true, 0, false, 4, nullptr, false, 0), 3);
    EXPECT_EQ(pos.line, 3);
}

// The probe is a free function without state of its own, so the test presses and releases the key
// through this global.
bool g_escDown = false;
bool FakeProbe(os::ProbeKey key) { return key == os::ProbeKey::Escape && g_escDown; }

TEST(SearchLoop, EscStopsEvery256Lines) {
    TxEditorDoc doc;
    // 600 line feeds make 601 lines, enough for a poll every 256 lines to fall due in both
    // directions.
    Load(doc, std::string(600, '\n'));
    // The probe is shared by the whole process and has to be put back at the end. The checks in
    // between are EXPECT, not ASSERT, so a failure still reaches the line that restores it.
    os::KeyProbe saved = os::SetKeyProbe(FakeProbe);
    g_escDown = true;
    // The counter is global and may hold a remainder from an earlier search; starting at 0 makes
    // the poll fall at a known line.
    g_escPollCounter = 0;
    TxFilePos pos{0, 0};
    EXPECT_EQ(doc.FindInDocument(&pos, "x", true, 0, true, 0, nullptr, false, 0), search_result::kStopped);
    EXPECT_EQ(g_escPollCounter, 0);
    pos = TxFilePos{0, 0};
    EXPECT_EQ(doc.FindRegexInDocumentBackward(&pos, "x", 0, true, 0, nullptr, false), search_result::kStopped);
    g_escDown = false;
    pos = TxFilePos{0, 0};
    // The same walk with the key up runs through the whole text and reports an ordinary miss,
    // which proves that the earlier stops came from the key.
    EXPECT_EQ(doc.FindInDocument(&pos, "x", true, 0, true, 0, nullptr, false, 0), -1);
    os::SetKeyProbe(saved);
}

// The committed oracle of tools/gen-search-oracle.
struct Oracle {
    std::vector<std::string> lines;
    struct Query {
        std::uint32_t fuzzy;
        std::string needle;
        // One entry for each line of the oracle, in line order. Its four values are forward
        // offset, forward length, backward offset and backward length, with -1 for a miss.
        std::vector<std::vector<int>> results;
    };
    std::vector<Query> queries;
};

std::string FromHex(const std::string& hex) {
    std::string bytes;
    // Two digits make one byte, so 8140 becomes 81 40. A single digit left at the end is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

Oracle ReadOracle() {
    Oracle oracle;
    // The macro must expand to a string literal, because it is joined to the path by literal
    // concatenation. If the file can't be opened, the loop reads nothing and the caller's ASSERT
    // on the lines fails.
    std::ifstream file(VELIN_TEST_DATA_DIR "/search/search_oracle.txt");
    std::string row;
    while (std::getline(file, row)) {
        std::istringstream in(row);
        std::string tag;
        in >> tag;
        if (tag == "L") {
            // Stays empty when the row has nothing after its tag, which is how an empty line is
            // read.
            std::string hex;
            in >> hex;
            oracle.lines.push_back(FromHex(hex));
        } else if (tag == "Q") {
            std::string bits, needle;
            in >> bits >> needle;
            oracle.queries.push_back({static_cast<std::uint32_t>(std::stoul(bits, nullptr, 16)), FromHex(needle), {}});
        } else if (tag == "R") {
            std::vector<int> values(4);
            for (int& v : values) in >> v;
            // The values go to the latest query, so an R row must come after its Q row; without
            // one, back() would be called on an empty vector.
            oracle.queries.back().results.push_back(values);
        }
    }
    return oracle;
}

TEST(SearchLoopPeer, PlainAndFuzzyPositionsAgreeWithCp932Codec) {
    Oracle oracle = ReadOracle();
    ASSERT_FALSE(oracle.lines.empty());
    std::string text;
    // CR LF goes only between lines, so document line numbers equal oracle indexes. This holds as
    // long as no oracle line contains a CR or LF itself.
    for (std::size_t i = 0; i < oracle.lines.size(); ++i) text += (i ? "\r\n" : "") + oracle.lines[i];
    TxEditorDoc doc;
    Load(doc, text);
    int compared = 0;
    for (const Oracle::Query& query : oracle.queries) {
        // Must hold before the loop, which indexes the results by line number.
        ASSERT_EQ(query.results.size(), oracle.lines.size());
        for (int line = 0; line < static_cast<int>(oracle.lines.size()); ++line) {
            const std::vector<int>& expected = query.results[line];
            TxFilePos pos{line, 0};
            // A limit of 1 keeps the search on this line; otherwise a miss here would be answered
            // by a match further down.
            int length = doc.FindInDocument(&pos, query.needle, true, 0, false, 1, nullptr, false, query.fuzzy);
            // After a miss the position means nothing, so it is replaced by -1, the oracle's own
            // value for none.
            EXPECT_EQ(length < 0 ? -1 : pos.offset, expected[0]) << "forward, query " << compared << " line " << line;
            EXPECT_EQ(length, expected[1]) << "forward, query " << compared << " line " << line;
            // The backward walk starts at the line's length in bytes, so a match that ends at the
            // line end still counts.
            pos = TxFilePos{line, static_cast<int>(oracle.lines[line].size())};
            length = doc.FindInDocumentBackward(&pos, query.needle, true, 0, false, 1, nullptr, false, query.fuzzy);
            EXPECT_EQ(length < 0 ? -1 : pos.offset, expected[2]) << "backward, query " << compared << " line " << line;
            EXPECT_EQ(length, expected[3]) << "backward, query " << compared << " line " << line;
        }
        ++compared;
    }
    // Guards against a shortened oracle, which would otherwise pass with fewer comparisons. The
    // number has to follow when queries are added or removed.
    EXPECT_EQ(compared, 17);
}

}  // namespace
