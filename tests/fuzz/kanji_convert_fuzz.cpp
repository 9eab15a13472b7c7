// The kanji buffer converters on arbitrary bytes: outputs stay within their stated sizes and
// the in-place converters give the same bytes in place.
#include "document/kanji/KanjiConvert.h"
#include "document/kanji/KanjiUnicode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Converter = std::size_t (*)(const char*, std::size_t, char*, cp932::ConversionReport&);

// Capacity is the most bytes convert may report for len input bytes. With inPlace set, the
// conversion runs again with source and destination in one buffer of len bytes.
void Check(Converter convert, const char* src, std::size_t len, std::size_t capacity, bool inPlace) {
    std::string out(capacity, '\0');
    cp932::ConversionReport report;
    const std::size_t n = convert(src, len, &out[0], report);
    if (n > capacity) std::abort();
    if (!inPlace) return;
    std::string buffer(src, len);
    cp932::ConversionReport again;
    const std::size_t m = convert(buffer.data(), len, &buffer[0], again);
    // Just the first m bytes are compared, as what follows them in buffer may be leftover source.
    if (m != n || buffer.compare(0, m, out, 0, n) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* src = reinterpret_cast<const char*>(data);
    Check(kanji::SjisToEuc, src, size, 2 * size, false);
    Check(kanji::EucToSjis, src, size, size, true);
    Check(kanji::JisToSjis, src, size, size, true);
    Check(kanji::Utf8ToAnsi, src, size, 2 * size, false);
    Check(kanji::Utf7ToAnsi, src, size, size, false);
    std::u16string units(size / 2, u'\0');
    // Units are built low byte first, so 0x41 0x30 gives 0x3041. An odd last byte is dropped.
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    std::string out(2 * units.size(), '\0');
    cp932::ConversionReport report;
    // Bit 0 of the first byte sets the flag, and the size test keeps empty input from being read.
    // Each unit has room for two bytes.
    if (kanji::UnicodeToAnsi(units.data(), units.size(), &out[0], size > 0 && data[0] & 1, report) > out.size()) std::abort();
    return 0;
}
