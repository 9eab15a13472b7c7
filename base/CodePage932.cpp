// Table-driven conversion between UCS-2 and code page 932.
#include "base/CodePage932.h"

#include "base/Sjis.h"

#include <cstdint>
#include <cstring>

namespace cp932 {

namespace {

#include "base/Cp932Table.inc"

constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailsPerLead = 0xFC - kTrailFirst + 1;

// Position of a lead byte in the lead order 81-9F, E0-FC.
unsigned LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0xA0 - 0x81); }

char16_t DoubleByteToUcs2(unsigned char lead, unsigned char trail) {
    return kDoubleByteToUcs2[LeadIndex(lead) * kTrailsPerLead + (trail - kTrailFirst)];
}

}  // namespace

unsigned FromUcs2(char16_t unit) { return kUcs2Pages[kUcs2PageIndex[unit >> 8]][unit & 0xFF]; }

char16_t ToUcs2(unsigned code) {
    if (code < 0x100) return kSingleByteToUcs2[code];
    if (code > 0xFFFF) return 0;
    const unsigned char lead = static_cast<unsigned char>(code >> 8);
    const unsigned char trail = static_cast<unsigned char>(code);
    if (!sjis::IsLeadByte(lead) || !sjis::IsTrailByte(trail)) return 0;
    return DoubleByteToUcs2(lead, trail);
}

ConversionReport AppendFromUcs2(const char16_t* units, std::size_t count, std::string& out) {
    ConversionReport report;
    // Written through a pointer into room for the longest result, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + 2 * count);
    char* d = &out[start];
    for (std::size_t i = 0; i < count; ++i) {
        // Four ASCII units at a step: they are their own code page bytes.
        if (count - i >= 4) {
            std::uint64_t word;
            std::memcpy(&word, units + i, 8);
            if ((word & 0xFF80FF80FF80FF80ull) == 0) {
                const std::uint32_t bytes = static_cast<std::uint32_t>((word & 0xFF) | (word >> 8 & 0xFF00) |
                                                                       (word >> 16 & 0xFF0000) | (word >> 24 & 0xFF000000));
                std::memcpy(d, &bytes, 4);
                d += 4;
                i += 3;
                continue;
            }
        }
        const char16_t unit = units[i];
        const unsigned code = FromUcs2(unit);
        if (code == 0 && unit != 0) {
            // A surrogate pair is one character beyond the code page: one substitute for both.
            if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1])) ++i;
            *d++ = kDefaultChar;
            ++report.defaulted;
            continue;
        }
        // Both bytes are stored and the pointer moves by the length, which spares a branch
        // that mixed text would mispredict; d stays below 2 * i, so d[1] is in the room.
        const unsigned two = code > 0xFF ? 1 : 0;
        d[0] = static_cast<char>(two ? code >> 8 : code);
        d[1] = static_cast<char>(code & 0xFF);
        d += 1 + two;
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return report;
}

ConversionReport AppendToUcs2(const char* bytes, std::size_t count, std::u16string& out) {
    ConversionReport report;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (!sjis::IsLeadByte(byte)) {
            out.push_back(kSingleByteToUcs2[byte]);
            continue;
        }
        char16_t unit = 0;
        if (i + 1 < count && sjis::IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            unit = DoubleByteToUcs2(byte, static_cast<unsigned char>(bytes[i + 1]));
            ++i;
        }
        if (unit == 0) {
            unit = kDefaultUnit;
            ++report.invalid;
        }
        out.push_back(unit);
    }
    return report;
}

}  // namespace cp932
