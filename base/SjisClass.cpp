// Character classes and case of code page 932 codes.
#include "base/SjisClass.h"

#include "base/Sjis.h"

#include <algorithm>
#include <iterator>

namespace sjis {

namespace {

#include "base/SjisClassTable.inc"

// Trail bytes run from 40 to FC, so each lead byte owns 189 table entries. The slot for 7F is
// kept, though ClassesOf turns that byte away before indexing.
constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailsPerLead = 0xFC - kTrailFirst + 1;

// Gives 0, meaning no class, for a code that cannot index the table, so the Is functions answer
// false for it.
unsigned char ClassesOf(unsigned code) {
    if (code < 0x100) return kSingleByteClass[code];
    if (code > 0xFFFF) return 0;
    const unsigned char lead = static_cast<unsigned char>(code >> 8);
    const unsigned char trail = static_cast<unsigned char>(code);
    if (!IsLeadByte(lead) || !IsTrailByte(trail)) return 0;
    // Closes the gap A0-DF between the two lead ranges: 81-9F become rows 0-30 and E0-FC rows
    // 31-59. Code 8260 is row 1, column 32, so entry 221.
    const unsigned leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0xA0 - 0x81);
    return kDoubleByteClass[leadIndex * kTrailsPerLead + (trail - kTrailFirst)];
}

bool Has(unsigned code, unsigned char classes) { return (ClassesOf(code) & classes) != 0; }

}  // namespace

bool IsAlpha(unsigned code) { return Has(code, kAlpha); }
bool IsDigit(unsigned code) { return Has(code, kDigit); }
bool IsAlnum(unsigned code) { return Has(code, kAlpha | kDigit); }
bool IsSpace(unsigned code) { return Has(code, kSpace); }
bool IsPunct(unsigned code) { return Has(code, kPunct); }
bool IsGraph(unsigned code) { return Has(code, kAlpha | kDigit | kPunct); }
bool IsPrint(unsigned code) { return Has(code, kPrint); }
bool IsUpper(unsigned code) { return Has(code, kUpper); }
bool IsLower(unsigned code) { return Has(code, kLower); }

unsigned ToUpper(unsigned code) {
    // The binary search needs kCasePairs in rising order of lower; ToLower searches the same table
    // by upper, so a new pair must keep both columns rising.
    const CasePair* pair = std::lower_bound(std::begin(kCasePairs), std::end(kCasePairs), code,
                                            [](const CasePair& p, unsigned c) { return p.lower < c; });
    return pair != std::end(kCasePairs) && pair->lower == code ? pair->upper : code;
}

unsigned ToLower(unsigned code) {
    const CasePair* pair = std::lower_bound(std::begin(kCasePairs), std::end(kCasePairs), code,
                                            [](const CasePair& p, unsigned c) { return p.upper < c; });
    return pair != std::end(kCasePairs) && pair->upper == code ? pair->lower : code;
}

}  // namespace sjis
