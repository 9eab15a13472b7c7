// Any bytes decode, re-encode without defaults and decode the same; any UCS-2 units encode and come back.
#include "base/CodePage932.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckBytes(const char* bytes, std::size_t size) {
    std::u16string units;
    const cp932::ConversionReport decoded = cp932::AppendToUcs2(bytes, size, units);
    if (units.size() > size || decoded.defaulted != 0) std::abort();
    std::string encoded;
    if (!cp932::AppendFromUcs2(units.data(), units.size(), encoded).Clean()) std::abort();
    std::u16string again;
    if (!cp932::AppendToUcs2(encoded.data(), encoded.size(), again).Clean() || again != units) std::abort();
}

void CheckUnits(const char16_t* units, std::size_t count) {
    std::string bytes;
    const cp932::ConversionReport encoded = cp932::AppendFromUcs2(units, count, bytes);
    // What each character should come back as; a surrogate pair is one character beyond the code page.
    std::u16string expected;
    std::size_t defaults = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (units[i] == 0 || cp932::FromUcs2(units[i]) != 0) {
            expected.push_back(units[i]);
            continue;
        }
        if (cp932::IsHighSurrogate(units[i]) && i + 1 < count && cp932::IsLowSurrogate(units[i + 1])) ++i;
        expected.push_back(static_cast<char16_t>(cp932::kDefaultChar));
        ++defaults;
    }
    if (encoded.defaulted != defaults || encoded.invalid != 0) std::abort();
    std::u16string back;
    if (!cp932::AppendToUcs2(bytes.data(), bytes.size(), back).Clean() || back != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckBytes(reinterpret_cast<const char*>(data), size);
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(&units[0], data, units.size() * 2);
    CheckUnits(units.data(), units.size());
    return 0;
}
