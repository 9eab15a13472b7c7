// Character stepping over Shift JIS bytes.
#include "base/Sjis.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Walks byte strings forward and backward and tests each offset for being a boundary; the three
// answers must agree on where characters start. A lead byte with a valid trail byte forms one
// character, and without one it stands alone. Two further tests cover the step that keeps a
// half-width kana with its sound mark, and the character length in a terminated string.
struct StepCase {
    const char* name;
    std::string bytes;
    std::vector<size_t> starts;  // every character start, in order
};

class SjisStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SjisStepTest, ForwardBackwardAndBoundariesAgree) {
    const StepCase& c = GetParam();
    const char* text = c.bytes.data();
    const char* end = text + c.bytes.size();
    std::vector<size_t> forward;
    for (const char* p = text; p < end; p = sjis::NextChar(p, end)) forward.push_back(p - text);
    EXPECT_EQ(forward, c.starts);

    std::vector<size_t> backward;
    for (const char* p = end; p > text;) {
        p = sjis::PrevChar(text, p);
        // Inserting at the front turns the backward walk into ascending order, ready to compare
        // with starts.
        backward.insert(backward.begin(), p - text);
    }
    EXPECT_EQ(backward, c.starts);

    for (size_t offset = 0; offset <= c.bytes.size(); ++offset) {
        // The end of the text is a boundary although no character starts there.
        bool expected = offset == c.bytes.size() ||
                        std::find(c.starts.begin(), c.starts.end(), offset) != c.starts.end();
        EXPECT_EQ(sjis::IsCharBoundary(text, c.bytes.size(), offset), expected) << "offset " << offset;
    }
}

// In a 81 81 81 40 the pairs form from the left, giving starts 0, 1 and 3. Since 81 can be lead or
// trail, a backward step cannot decide from the preceding byte alone.
INSTANTIATE_TEST_SUITE_P(Cases, SjisStepTest, ::testing::Values(
    StepCase{"Ascii", "abc", {0, 1, 2}},
    StepCase{"KanjiWithBackslashTrail", "表示", {0, 2}},
    StepCase{"KatakanaTrailLooksLikeLetter", "アA", {0, 2}},
    StepCase{"LeadBytesAsTrails", std::string("\x81\x81\x81\x81", 4), {0, 2}},
    StepCase{"OddLeadRun", std::string("a\x81\x81\x81\x40", 5), {0, 1, 3}},
    StepCase{"LoneLeadAtEnd", std::string("ab\x81", 3), {0, 1, 2}},
    StepCase{"HalfWidthKana", "ｱｲ漢", {0, 1, 2}},
    StepCase{"LeadBeforeNul", std::string("\x81\0a", 3), {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SjisVoicedPair, AKanaAndItsMarkStepAsOne) {
    // A pair is two bytes, so three pairs start at 0, 2 and 4. ｱ joins with its mark too, although
    // that combination is not ordinary spelling.
    const StepCase cases[] = {
        {"voiced and semi-voiced", "ｶﾞﾊﾟｳﾞ", {0, 2, 4}},
        {"a mark after no kana letter", "aﾞ｢ﾞﾞﾞ", {0, 1, 2, 3, 4, 5}},
        // Ω is 83 B6: its trail byte reads as ｶ, but it is no kana.
        {"a mark after a double-byte character", "Ωﾞ漢ﾟ", {0, 2, 3, 5}},
        {"a kana at the end", "ｱﾞｱ", {0, 2}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* text = c.bytes.data();
        const char* end = text + c.bytes.size();
        std::vector<size_t> starts;
        for (const char* p = text; p < end; p = sjis::NextCharKeepingVoicedPair(p, end)) starts.push_back(p - text);
        EXPECT_EQ(starts, c.starts);
    }
}

TEST(SjisCharLength, TerminatedStringStopsAtNul) {
    const char lone[] = "\x88";
    // The terminator is not taken as a trail byte, so a lone lead byte has length 1; at the
    // terminator itself the length is 0.
    EXPECT_EQ(sjis::CharLength(lone), 1u);
    EXPECT_EQ(sjis::CharLength(lone + 1), 0u);
    EXPECT_EQ(sjis::CharLength("漢"), 2u);
}

}  // namespace
