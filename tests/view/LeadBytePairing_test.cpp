// Pairing of typed lead and trail bytes.
#include <gtest/gtest.h>

#include <string>

#include "view/LeadBytePairing.h"

namespace {

// Feeds bytes and writes what each gives: W wait, P(xxxx) pair, S(xx) single, ! a dropped lead.
std::string Feed(const std::string& bytes, bool clearAfterFirst = false) {
    // One object sees the whole string, as a waiting lead byte has to survive until the next call.
    TxLeadBytePairing pairing;
    std::string out;
    char buffer[16];
    bool first = true;
    // Read as unsigned, so that 82 arrives as 0x82 and not as a negative number where char is
    // signed.
    for (unsigned char b : bytes) {
        TxTypedByte r = pairing.Feed(b);
        // Written before the action, since one byte can do both: after 81, a 7F drops the lead and
        // is then a single itself, giving "W!S(7F)".
        if (r.droppedLead) out += '!';
        switch (r.action) {
        case TxTypedByte::kWait: out += 'W'; break;
        case TxTypedByte::kPair: snprintf(buffer, sizeof buffer, "P(%04X)", r.code); out += buffer; break;
        case TxTypedByte::kSingle: snprintf(buffer, sizeof buffer, "S(%02X)", r.code); out += buffer; break;
        }
        // Clear returns whether a lead was waiting: C for yes, c for no.
        if (first && clearAfterFirst) out += pairing.Clear() ? "C" : "c";
        first = false;
    }
    return out;
}

// A byte that cannot be a trail is not lost with the dropped lead but handled as if it came alone.
// While a lead waits, the trail test goes first, so the second 88 completes a pair instead of
// starting one.
TEST(LeadBytePairing, PairsOnlyWithValidTrailBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string want;
    } cases[] = {
        {"ascii", "ab", "S(61)S(62)"},
        {"hiragana a", "\x82\xA0", "WP(82A0)"},
        {"lowest trail", "\x81\x40", "WP(8140)"},
        {"trail 7E", "\x81\x7E", "WP(817E)"},
        {"trail FC", "\xFC\xFC", "WP(FCFC)"},
        {"7F is no trail", "\x81\x7F", "W!S(7F)"},
        {"space is no trail", "\x82 ", "W!S(20)"},
        {"FD is no trail", "\x82\xFD", "W!S(FD)"},
        {"a lead after a lead waits again", "\x82\x20\x88\x9F", "W!S(20)WP(889F)"},
        {"a trail that is also a lead pairs", "\x88\x88", "WP(8888)"},
        {"half-width kana alone", "\xB1", "S(B1)"},
        {"lead then kana pairs (kana are trail bytes)", "\x83\xB1", "WP(83B1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Feed(c.bytes), c.want) << c.name;
}

// Once the lead is cleared, A0 has nothing to pair with and comes out as a single byte.
TEST(LeadBytePairing, ClearDropsTheWaitingLead) {
    EXPECT_EQ(Feed("\x82\xA0", true), "WCS(A0)");
    EXPECT_EQ(Feed("ab", true), "S(61)cS(62)");
}

}  // namespace
