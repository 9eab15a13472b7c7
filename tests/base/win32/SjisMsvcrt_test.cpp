// The Shift JIS classes, case and comparison against msvcrt's multibyte functions in the Japanese locale.
#include "base/CodePage932.h"
#include "base/Sjis.h"
#include "base/SjisClass.h"
#include "base/SjisCompare.h"

#include <ctype.h>
#include <locale.h>
#include <mbctype.h>
#include <mbstring.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A place where this module differs from msvcrt on purpose: which codes, and why.
struct Difference {
    const char* reason;
    bool (*applies)(unsigned code);
    // Raised by Excuse for each disagreement the row covers; a row still at 0 at the end fails the
    // test.
    std::size_t seen;
};

bool IsDoubleByte(unsigned code) { return code >= 0x100; }
bool IsLoneLeadByte(unsigned code) { return code < 0x100 && sjis::IsLeadByte(static_cast<unsigned char>(code)); }
bool IsNoCharacter(unsigned code) { return IsDoubleByte(code) && cp932::ToUcs2(code) == 0; }
// Goes through Unicode and back: 0x8790 comes back as 0x81E0, so it is a duplicate, while 0x81E0
// comes back as itself and is not. A code that decodes to 0 is left out.
bool IsDuplicate(unsigned code) {
    const char16_t unit = cp932::ToUcs2(code);
    return unit != 0 && cp932::FromUcs2(unit) != code;
}
bool IsRomanNumeral(unsigned code) {
    const char16_t unit = cp932::ToUcs2(code);
    return unit >= 0x2160 && unit <= 0x217F;
}

// Returned by value, so each test counts from zero. The last row leaves out pairs without a
// character because the row before it covers them.
std::vector<Difference> ClassDifferences() {
    return {
        {"msvcrt counts tab as printable; here print is graph plus the two spaces, as in C",
         [](unsigned code) { return code == '\t'; }, 0},
        {"msvcrt calls a lone lead byte punctuation; it is a broken character and in no class", IsLoneLeadByte, 0},
        {"msvcrt classifies the U+30FB it decodes an invalid or unassigned code to; no character is in no class",
         IsNoCharacter, 0},
        {"double-byte symbols (full-width plus and dollar, circled digits, arrows, box drawing) have no class in "
         "msvcrt under Wine; here they are punctuation like their ASCII forms",
         [](unsigned code) { return IsDoubleByte(code) && sjis::IsPunct(code) && cp932::ToUcs2(code) != 0; }, 0},
    };
}

// A numeral whose code is also a duplicate is counted in the first row, so the second needs a
// numeral that is no duplicate to be seen at all.
std::vector<Difference> CaseDifferences() {
    return {
        {"msvcrt maps case through Unicode and back, which rewrites a NEC or IBM duplicate to the code "
         "Windows prefers (87 90 to 81 E0); a character without case keeps its code here",
         IsDuplicate, 0},
        {"msvcrt maps the Roman numerals between U+2160 and U+2170 though it calls neither upper nor lower; "
         "here only upper and lower letters change",
         IsRomanNumeral, 0},
    };
}

// Accounts for one disagreement: true when a listed difference covers the code.
bool Excuse(std::vector<Difference>& differences, unsigned code) {
    // The first matching row takes the whole credit, so the order of the rows decides which count
    // goes up.
    for (Difference& difference : differences) {
        if (difference.applies(code)) {
            ++difference.seen;
            return true;
        }
    }
    return false;
}

// Call it after the loop over the codes. A row that excused nothing fails, so an entry that no
// longer applies cannot stay and hide a later fault.
void ExpectEveryDifferenceSeen(const std::vector<Difference>& differences) {
    for (const Difference& difference : differences) {
        EXPECT_GT(difference.seen, 0u) << "unused difference: " << difference.reason;
        std::printf("  %zu differences: %s\n", difference.seen, difference.reason);
    }
}

// 0x8140 gives the bytes 81 40 and 0x41 gives "A". Code 0 gives one NUL, which reads as an empty C
// string, and bits above 0xFFFF are lost, so the callers filter such values where they can occur.
std::string BytesOf(unsigned code) {
    if (code < 0x100) return std::string(1, static_cast<char>(code));
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

const unsigned char* Mb(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); }

// The msvcrt comparisons promise only the sign of their result. The sjis results are compared as
// they come, so those functions must return exactly -1, 0 or 1.
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Every single byte and every lead byte with every non-NUL trail.
std::vector<unsigned> EveryCode() {
    std::vector<unsigned> codes;
    for (unsigned b = 0; b < 0x100; ++b) codes.push_back(b);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        // The range also spans bytes between the two lead blocks, such as A0, that start no pair.
        if (!sjis::IsLeadByte(static_cast<unsigned char>(lead))) continue;
        // Trail bytes that are not valid, as in 81 20, are kept so that broken pairs are compared
        // too. A zero trail would end the C string.
        for (unsigned trail = 1; trail < 0x100; ++trail) codes.push_back(lead << 8 | trail);
    }
    return codes;
}

// Sets both the locale and the multibyte code page, because msvcrt keeps them apart: isleadbyte
// follows the first, the _mbs and _ismb functions the second. Both reach beyond this test, so
// TearDown puts them back.
class SjisAgainstMsvcrt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(setlocale(LC_ALL, "Japanese_Japan.932"), nullptr);
        previousCodePage_ = _getmbcp();
        ASSERT_EQ(_setmbcp(932), 0);
    }
    void TearDown() override {
        _setmbcp(previousCodePage_);
        setlocale(LC_ALL, "C");
    }

private:
    // TearDown runs even when SetUp stops at setlocale; it then passes this 0, which selects the
    // single-byte code page.
    int previousCodePage_ = 0;
};

TEST_F(SjisAgainstMsvcrt, LeadBytesAgree) {
    for (int b = 0; b < 0x100; ++b) {
        EXPECT_EQ(sjis::IsLeadByte(static_cast<unsigned char>(b)), isleadbyte(b) != 0) << std::hex << b;
        EXPECT_EQ(sjis::IsLeadByte(static_cast<unsigned char>(b)), _ismbblead(b) != 0) << std::hex << b;
    }
}

TEST_F(SjisAgainstMsvcrt, ClassesAgreeBarTheListedDifferences) {
    struct Class {
        const char* name;
        bool (*ours)(unsigned);
        int (*msvcrt)(unsigned);
    };
    const Class classes[] = {
        {"alnum", sjis::IsAlnum, _ismbcalnum}, {"alpha", sjis::IsAlpha, _ismbcalpha},
        {"digit", sjis::IsDigit, _ismbcdigit}, {"graph", sjis::IsGraph, _ismbcgraph},
        {"lower", sjis::IsLower, _ismbclower}, {"print", sjis::IsPrint, _ismbcprint},
        {"punct", sjis::IsPunct, _ismbcpunct}, {"space", sjis::IsSpace, _ismbcspace},
        {"upper", sjis::IsUpper, _ismbcupper},
    };
    std::vector<Difference> differences = ClassDifferences();
    for (unsigned code : EveryCode()) {
        bool agrees = true;
        // One flag for all nine classes: a listed difference excuses the code as a whole, not one
        // class of it. Only without an excuse does the second loop run, to name each class that
        // differs.
        for (const Class& c : classes) agrees = agrees && c.ours(code) == (c.msvcrt(code) != 0);
        if (agrees || Excuse(differences, code)) continue;
        for (const Class& c : classes)
            EXPECT_EQ(c.ours(code), c.msvcrt(code) != 0) << std::hex << "code " << code << " " << c.name;
    }
    ExpectEveryDifferenceSeen(differences);
}

TEST_F(SjisAgainstMsvcrt, CaseAgreesBarTheListedDifferences) {
    std::vector<Difference> differences = CaseDifferences();
    for (unsigned code : EveryCode()) {
        const bool agrees = sjis::ToUpper(code) == _mbctoupper(code) && sjis::ToLower(code) == _mbctolower(code);
        if (agrees || Excuse(differences, code)) continue;
        EXPECT_EQ(sjis::ToUpper(code), _mbctoupper(code)) << std::hex << "code " << code;
        EXPECT_EQ(sjis::ToLower(code), _mbctolower(code)) << std::hex << "code " << code;
    }
    ExpectEveryDifferenceSeen(differences);
}

TEST_F(SjisAgainstMsvcrt, ComparisonsAgreeBarTheListedDifferences) {
    // Each code against its neighbours, its case partners (ours and msvcrt's) and its preferred duplicate.
    std::vector<Difference> differences = CaseDifferences();
    // Put in front so that a lone lead byte is credited here even if a later row matches it too.
    differences.insert(differences.begin(),
                       {"msvcrt takes the terminator after a lone lead byte as its trail byte and reads on past the "
                        "end of the string; here the lead byte is the single-byte code of that byte",
                        IsLoneLeadByte, 0});
    differences.push_back({"msvcrt folds the U+30FB it decodes an invalid code to, so invalid codes compare "
                           "equal without case; here they compare by code",
                           IsNoCharacter, 0});
    for (unsigned code : EveryCode()) {
        if (code == 0) continue;
        const std::string text = BytesOf(code);
        // For 0x8790 these include 0x8791, 0x878F and the preferred code 0x81E0. The plain letter
        // adds a single-byte opponent for every code.
        const unsigned partners[] = {code + 1, code - 1, sjis::ToUpper(code), sjis::ToLower(code),
                                     _mbctoupper(code), _mbctolower(code),
                                     cp932::FromUcs2(cp932::ToUcs2(code)), 'a'};
        for (unsigned partner : partners) {
            // The neighbours can leave the valid range: 1 - 1 is 0, and 0xFF + 1 is 0x100, whose
            // second byte would end the string early. Values above 0xFFFF do not fit in two bytes.
            if (partner == 0 || partner > 0xFFFF || (partner & 0xFF) == 0) continue;
            const std::string other = BytesOf(partner);
            const char* a = text.c_str();
            const char* b = other.c_str();
            // The limits count bytes, not characters: 1 cuts a double-byte code after its lead
            // byte, 2 takes it whole. The order must match that of want, as the two arrays are
            // compared element by element.
            const int got[] = {sjis::Compare(a, b), sjis::CompareNoCase(a, b), sjis::CompareBytes(a, b, 1),
                               sjis::CompareBytesNoCase(a, b, 1), sjis::CompareBytes(a, b, 2),
                               sjis::CompareBytesNoCase(a, b, 2)};
            const int want[] = {Sign(_mbscmp(Mb(text), Mb(other))), Sign(_mbsicmp(Mb(text), Mb(other))),
                                Sign(_mbsnbcmp(Mb(text), Mb(other), 1)), Sign(_mbsnbicmp(Mb(text), Mb(other), 1)),
                                Sign(_mbsnbcmp(Mb(text), Mb(other), 2)), Sign(_mbsnbicmp(Mb(text), Mb(other), 2))};
            if (std::equal(std::begin(got), std::end(got), std::begin(want))) continue;
            // Either side may carry the difference; when the code itself is excused, the partner
            // is not counted as well.
            if (Excuse(differences, code) || Excuse(differences, partner)) continue;
            ADD_FAILURE() << std::hex << "codes " << code << " and " << partner;
        }
    }
    ExpectEveryDifferenceSeen(differences);
}

// The text holds the code twice with an "A" between. For lead byte 81 it is 78 81 41 81: the first
// 81 takes the "A" as its trail byte, so only the last one, at offset 3, stands alone. That is the
// size minus 1 expected below.
TEST_F(SjisAgainstMsvcrt, FindCharAgreesBarTheLoneLeadAtTheEnd) {
    std::size_t loneLeads = 0;
    for (unsigned code : EveryCode()) {
        if (code == 0) continue;
        const std::string text = "x" + BytesOf(code) + "A" + BytesOf(code);
        const char* ours = sjis::FindChar(text.c_str(), code);
        const unsigned char* theirs = _mbschr(Mb(text), code);
        const int oursAt = ours ? static_cast<int>(ours - text.c_str()) : -1;
        const int theirsAt = theirs ? static_cast<int>(theirs - Mb(text)) : -1;
        // msvcrt reads a lead byte before the terminator as lead << 8 | 00 and never finds it as itself;
        // here it is the single-byte code of that byte, as the stepping functions treat it.
        if (IsLoneLeadByte(code)) {
            ++loneLeads;
            EXPECT_EQ(oursAt, static_cast<int>(text.size()) - 1) << std::hex << code;
            EXPECT_EQ(theirsAt, -1) << std::hex << code;
            continue;
        }
        EXPECT_EQ(oursAt, theirsAt) << std::hex << "code " << code;
    }
    // 31 lead bytes from 81 to 9F and 29 from E0 to FC; the count shows that the special branch
    // ran for each of them.
    EXPECT_EQ(loneLeads, 60u);
}

}  // namespace
