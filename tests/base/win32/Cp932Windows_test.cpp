// The code page 932 converter against Windows' own (MultiByteToWideChar / WideCharToMultiByte) for every code.
#include "base/CodePage932.h"

#include "base/Sjis.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string WindowsToUcs2(const char* bytes, int count) {
    wchar_t units[8] = {};
    const int n = MultiByteToWideChar(932, 0, bytes, count, units, 8);
    return std::u16string(units, units + n);
}

bool WindowsCallsInvalid(const char* bytes, int count) {
    wchar_t units[8] = {};
    return MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, units, 8) == 0;
}

// The places where the converter differs from Windows on purpose.
//
// Windows swallows the byte after a lead byte even when it cannot be a trail byte (81 20 gives one
// U+30FB); the converter keeps that byte (U+30FB U+0020) so no text is lost.
bool LeadBeforeNonTrail(unsigned char first, unsigned char second) {
    return sjis::IsLeadByte(first) && !sjis::IsTrailByte(second) && second != 0;
}

// A0, FD, FE and FF decode to U+F8F0-U+F8F3 on both sides, but MB_ERR_INVALID_CHARS rejects them;
// the converter counts them as clean, since they come back as the same bytes.
bool WindowsRejectsPrivateUseByte(unsigned char b) { return b == 0xA0 || b >= 0xFD; }

TEST(Cp932AgainstWindows, EverySingleByteDecodesAsWindows) {
    for (unsigned b = 0; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        std::u16string ours;
        const cp932::ConversionReport report = cp932::AppendToUcs2(&byte, 1, ours);
        EXPECT_EQ(ours, WindowsToUcs2(&byte, 1)) << std::hex << b;
        if (WindowsRejectsPrivateUseByte(static_cast<unsigned char>(b))) EXPECT_TRUE(report.Clean());
        else EXPECT_EQ(report.invalid != 0, WindowsCallsInvalid(&byte, 1)) << std::hex << b;
    }
}

TEST(Cp932AgainstWindows, EveryDoubleByteCodeDecodesAsWindowsBarTheListedDifference) {
    std::size_t differences = 0;
    for (unsigned first = 0x80; first < 0x100; ++first) {
        for (unsigned second = 0; second < 0x100; ++second) {
            const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
            std::u16string ours;
            const cp932::ConversionReport report = cp932::AppendToUcs2(bytes, 2, ours);
            const std::u16string windows = WindowsToUcs2(bytes, 2);
            const unsigned char lead = static_cast<unsigned char>(first), next = static_cast<unsigned char>(second);
            if (LeadBeforeNonTrail(lead, next)) {
                ++differences;
                EXPECT_EQ(windows, std::u16string(1, cp932::kDefaultUnit)) << std::hex << first << " " << second;
                EXPECT_EQ(ours, cp932::kDefaultUnit + std::u16string(1, cp932::ToUcs2(second)))
                    << std::hex << first << " " << second;
                EXPECT_EQ(report.invalid, 1u);
                continue;
            }
            EXPECT_EQ(ours, windows) << std::hex << first << " " << second;
            const bool pair = sjis::IsLeadByte(lead) && sjis::IsTrailByte(next);
            if (!pair && (WindowsRejectsPrivateUseByte(lead) || WindowsRejectsPrivateUseByte(next))) continue;
            EXPECT_EQ(report.invalid != 0, WindowsCallsInvalid(bytes, 2)) << std::hex << first << " " << second;
        }
    }
    // 60 lead bytes times the 67 non-NUL bytes that cannot be trail bytes.
    EXPECT_EQ(differences, 60u * 67u);
}

TEST(Cp932AgainstWindows, EveryUnitEncodesAsWindowsWithoutBestFit) {
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const wchar_t wide = static_cast<wchar_t>(unit);
        char bytes[8] = {};
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 8, nullptr, &usedDefault);
        const char16_t source = static_cast<char16_t>(unit);
        std::string ours;
        const cp932::ConversionReport report = cp932::AppendFromUcs2(&source, 1, ours);
        EXPECT_EQ(ours, std::string(bytes, n)) << std::hex << unit;
        EXPECT_EQ(report.defaulted != 0, usedDefault != FALSE) << std::hex << unit;
    }
}

TEST(Cp932AgainstWindows, BestFitThatWindowsDoesByDefaultIsReported) {
    // Without WC_NO_BEST_FIT_CHARS Windows writes "e\" for "é¥" and says nothing; the converter defaults both.
    const wchar_t wide[] = L"\u00E9\u00A5";
    char bytes[8] = {};
    BOOL usedDefault = TRUE;
    const int n = WideCharToMultiByte(932, 0, wide, 2, bytes, 8, nullptr, &usedDefault);
    EXPECT_EQ(std::string(bytes, n), "e\\");
    EXPECT_FALSE(usedDefault);
    std::string ours;
    const cp932::ConversionReport report = cp932::AppendFromUcs2(u"\u00E9\u00A5", 2, ours);
    EXPECT_EQ(ours, "??");
    EXPECT_EQ(report.defaulted, 2u);
}

}  // namespace
