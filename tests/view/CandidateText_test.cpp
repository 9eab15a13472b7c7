// Completion candidate text: markers removed and reported, line ends made the document's,
// indentation placeholders expanded with the markers behind them moved.
#include <gtest/gtest.h>

#include <string>

#include "view/CandidateText.h"

namespace {

// Runs tables of candidate texts through the two steps that ready them for insertion.
// PrepareCandidateText edits the string in place and returns the marker offsets packed in one int;
// ExpandIndentPlaceholders then edits a text from a given offset and shifts the markers it is
// handed. Offsets are bytes in the resulting text, and -1 stands for no marker.
struct PrepareCase {
    const char* name;
    std::string text;
    const char* newline;
    std::string prepared;
    int first;
    int last;
};

TEST(CandidateText, PrepareRemovesMarkersAndConvertsLineEnds) {
    // Literals are split after an escape where a hex digit follows, since "\x7fb" would be read as
    // one longer escape. In the LF to CR LF case the caret lands at 6 because "if {" and the added
    // CR LF take six bytes.
    const PrepareCase cases[] = {
        {"no marker", "printf", "\r\n", "printf", -1, -1},
        {"caret at end", "foo\x7f", "\r\n", "foo", 3, 3},
        {"selection between two", "a\x7f" "bc\x7f" "d", "\r\n", "abcd", 1, 3},
        {"three markers: first and last", "\x7f" "a\x7f" "b\x7f", "\n", "ab", 0, 2},
        {"LF to CR LF", "if {\n\x7f\n}", "\r\n", "if {\r\n\r\n}", 6, 6},
        {"CR LF to LF", "a\r\nb\x7f", "\n", "a\nb", 3, 3},
        {"lone CR to CR LF", "a\rb", "\r\n", "a\r\nb", -1, -1},
        {"double-byte kept whole", "表\x7f示", "\r\n", "表示", 2, 2},
        {"indent placeholder kept", "{\n\x01\x7f\n}", "\n", "{\n\x01\n}", 3, 3},
    };
    for (const PrepareCase& c : cases) {
        std::string text = c.text;
        const int packed = PrepareCandidateText(text, c.newline);
        EXPECT_EQ(text, c.prepared) << c.name;
        const TxCandidateMarkers markers = TxCandidateMarkers::FromPacked(packed);
        EXPECT_EQ(markers.first, c.first) << c.name;
        EXPECT_EQ(markers.last, c.last) << c.name;
        // The last marker sits above bit 16 and the first below it: 1 and 3 pack to 0x30001.
        EXPECT_EQ(packed, c.first < 0 ? -1 : (c.last << 16 | c.first)) << c.name;
    }
}

struct ExpandCase {
    const char* name;
    std::string text;
    std::size_t from;
    std::string indent;
    TxCandidateMarkers markers;
    std::string expanded;
    TxCandidateMarkers moved;
};

TEST(CandidateText, IndentPlaceholdersExpandAndMoveLaterMarkers) {
    // A placeholder is one byte, so an indent of n bytes moves later markers by n - 1: four spaces
    // take 3 to 6, and an empty indent takes 2 to 1.
    const ExpandCase cases[] = {
        {"tab indent, caret behind", "{\n\x01x\n}", 0, "\t", {3, 3}, "{\n\tx\n}", {3, 3}},
        {"two tabs move the caret by one", "{\n\x01x\n}", 0, "\t\t", {4, 4}, "{\n\t\tx\n}", {5, 5}},
        {"marker before the placeholder stays", "a\x01" "b", 0, "    ", {0, 3}, "a    b", {0, 6}},
        {"empty indent shrinks", "a\x01" "b", 0, "", {2, 2}, "ab", {1, 1}},
        {"two placeholders", "\x01" "a\n\x01" "b", 0, "  ", {4, 5}, "  a\n  b", {6, 7}},
        {"placeholder inside the prefix is left", "\x01" "ab\x01", 1, "\t\t", {-1, -1}, "\x01" "ab\t\t", {-1, -1}},
    };
    for (const ExpandCase& c : cases) {
        std::string text = c.text;
        TxCandidateMarkers markers = c.markers;
        ExpandIndentPlaceholders(text, c.from, c.indent, &markers);
        EXPECT_EQ(text, c.expanded) << c.name;
        EXPECT_EQ(markers.first, c.moved.first) << c.name;
        EXPECT_EQ(markers.last, c.moved.last) << c.name;
    }
}

}  // namespace
