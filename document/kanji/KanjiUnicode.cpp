// UTF-8, UTF-7 and UCS-2 to Shift JIS; UTF-8 and UTF-7 encoding pieces.
#include "document/kanji/KanjiUnicode.h"

#include <cstring>
#include <string>

namespace kanji {

namespace {

// Brings UTF-8, UTF-7 and 16-bit Unicode text to Shift JIS, and encodes single units as UTF-8 and
// runs of units as UTF-7. The three buffer converters first collect the whole text as 16-bit
// units, and FinishAnsi then converts those in one pass. The UTF-7 run functions deal with the
// Base64 characters alone; the plus and minus around them are left to the caller.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct BufferInput {
    const unsigned char* p;
    const unsigned char* end;
    int Get() { return p < end ? *p++ : -1; }
    void PushBack(int) { --p; }
};

// Adds to the caller's counts instead of replacing them. dst is written only here, after the
// source has been read, and must have room for the whole result, as no size is checked.
std::size_t FinishAnsi(std::u16string& units, char* dst, cp932::ConversionReport& report) {
    std::string out;
    std::size_t windowsForms = 0;
    const cp932::ConversionReport r = AppendSjisFromUcs2(units, out, windowsForms);
    report.defaulted += r.defaulted;
    report.invalid += r.invalid;
    std::memcpy(dst, out.data(), out.size());
    return out.size();
}

}  // namespace

// Encodes each unit by itself, so a surrogate pair comes out as two three-byte sequences. Example:
// 3042 becomes E3 81 82.
int WriteUtf8(char16_t unit, bool nulAsC080, char* out) {
    if (unit == 0 && nulAsC080) {
        out[0] = static_cast<char>(0xC0);
        out[1] = static_cast<char>(0x80);
        return 2;
    }
    if (unit < 0x80) {
        out[0] = static_cast<char>(unit);
        return 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<char>(0xC0 | unit >> 6);
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | unit >> 12);
    out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
    return 3;
}

std::size_t Utf7EncodeRun(char* dst, const char16_t* units, std::size_t n) {
    char* d = dst;
    unsigned long bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // At most 4 bits wait from the unit before, so 22 bits hold them and the new 16.
        bits = (bits << 16 | units[i]) & 0x3FFFFF;
        count += 16;
        while (count >= 6) {
            count -= 6;
            *d++ = kBase64[(bits >> count) & 0x3F];
        }
    }
    // Pads the last bits with zeros on the right: 3042 gives M and E, then the leftover 0010
    // becomes 001000, the letter I.
    if (count > 0) *d++ = kBase64[(bits << (6 - count)) & 0x3F];
    return static_cast<std::size_t>(d - dst);
}

std::size_t Utf7DecodeRun(char16_t* dst, const char* chars, std::size_t n) {
    char16_t* d = dst;
    unsigned long bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = Utf7Base64Value(static_cast<unsigned char>(chars[i]));
        if (v < 0) continue;
        bits = (bits << 6 | static_cast<unsigned>(v)) & 0x3FFFFF;
        count += 6;
        // Up to 15 bits can wait here, and leftovers at the end of the run are dropped: MEI holds
        // 18 bits and gives 3042 and two spare bits.
        if (count >= 16) {
            count -= 16;
            *d++ = static_cast<char16_t>(bits >> count);
        }
    }
    return static_cast<std::size_t>(d - dst);
}

bool Utf7RunEndsClean(const char* chars, std::size_t n) {
    const unsigned leftover = static_cast<unsigned>(6 * n % 16);
    if (leftover == 0) return true;
    // Six spare bits or more mean a character too many. Fewer are padding and must be zero: MEI
    // passes, while MEJ leaves 01 and fails.
    if (leftover >= 6) return false;
    const int last = Utf7Base64Value(static_cast<unsigned char>(chars[n - 1]));
    return last >= 0 && (last & ((1 << leftover) - 1)) == 0;
}

// Maps characters such as the wave dash 301C to the look-alikes that code page 932 uses for the
// same Shift JIS codes.
char16_t WindowsFormOf(char16_t unit) {
    switch (unit) {
    case 0x2212: return 0xFF0D;
    case 0x301C: return 0xFF5E;
    case 0x2016: return 0x2225;
    case 0x00A2: return 0xFFE0;
    case 0x00A3: return 0xFFE1;
    case 0x00AC: return 0xFFE2;
    default: return unit;
    }
}

cp932::ConversionReport AppendSjisFromUcs2(std::u16string& units, std::string& out, std::size_t& windowsForms) {
    const std::size_t start = out.size();
    cp932::ConversionReport report = cp932::AppendFromUcs2(units.data(), units.size(), out);
    // Most text has none of them: only a conversion that defaulted looks again.
    if (report.defaulted == 0) return report;
    std::size_t found = 0;
    for (char16_t& unit : units) {
        const char16_t windows = WindowsFormOf(unit);
        if (windows == unit) continue;
        unit = windows;
        ++found;
    }
    if (found == 0) return report;
    windowsForms += found;
    // Takes back the first attempt but keeps what out held before the call. The units stay changed
    // for the caller, and only the second report counts.
    out.resize(start);
    return cp932::AppendFromUcs2(units.data(), units.size(), out);
}

std::size_t Utf8ToAnsi(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report) {
    std::u16string units;
    units.reserve(len);
    BufferInput in{reinterpret_cast<const unsigned char*>(src), reinterpret_cast<const unsigned char*>(src) + len};
    while (in.p < in.end) {
        const unsigned char* start = in.p;
        const long code = ReadUtf8(in);
        if (code == kUtf8Broken) {
            // Gives up only the first byte of a broken sequence, which is kept as a unit of the
            // same value; the bytes after it are tried again.
            in.p = start + 1;
            units.push_back(*start);
        } else {
            units.push_back(code > 0xFFFF ? kNoSjisUnit : static_cast<char16_t>(code));
        }
    }
    return FinishAnsi(units, dst, report);
}

std::size_t Utf7ToAnsi(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report) {
    std::u16string units;
    units.reserve(len);
    std::size_t i = 0;
    while (i < len) {
        const unsigned char b = static_cast<unsigned char>(src[i++]);
        if (b >= 0x80) {
            ++report.invalid;
            continue;
        }
        if (b != '+') {
            units.push_back(b);
            continue;
        }
        const std::size_t start = i;
        while (i < len && IsUtf7Base64(static_cast<unsigned char>(src[i]))) ++i;
        const std::size_t run = i - start;
        // Three characters are the fewest that hold a 16-bit unit. The buffer is grown by one unit
        // per character, more than decoding needs, then cut to the real count.
        if (run >= 3) {
            const std::size_t at = units.size();
            units.resize(at + run);
            units.resize(at + Utf7DecodeRun(&units[at], src + start, run));
            if (!Utf7RunEndsClean(src + start, run)) ++report.invalid;
        } else if (run > 0) {
            ++report.invalid;
        }
        // The minus that ends a run is swallowed, and right after the plus it stands for a plus
        // sign. A plus with neither run nor minus is dropped and counted as invalid.
        if (i < len && src[i] == '-') {
            if (run == 0) units.push_back('+');
            ++i;
        } else if (run == 0) {
            ++report.invalid;
        }
    }
    return FinishAnsi(units, dst, report);
}

std::size_t UnicodeToAnsi(const char16_t* units, std::size_t count, char* dst, bool swap,
                          cp932::ConversionReport& report) {
    std::u16string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char16_t u = units[i];
        if (swap) u = static_cast<char16_t>(u << 8 | u >> 8);
        if (u == 0xFEFF) continue;
        // A byte-order mark seen the wrong way round flips the order for the units after it: once
        // FFFE turns swapping on, 4230 is read as 3042.
        if (u == 0xFFFE) {
            swap = !swap;
            continue;
        }
        out.push_back(u);
    }
    return FinishAnsi(out, dst, report);
}

}  // namespace kanji
