/*
 * Turns a run of bytes in EUC, JIS, UTF-7, UTF-8 or UTF-16 into Shift JIS. A code of 0 is settled
 * first by feeding the bytes to a detector, and text found to need no conversion is turned away.
 * An EUC or UTF-8 character cut off at the end is then held back, the rest goes through the
 * converter for its code, and the held bytes are appended unchanged. A last check keeps a stray
 * lead byte from pairing with whatever text follows the result.
 */
#include "document/SelectionCodeConvert.h"

#include "base/CodePage932.h"
#include "base/Sjis.h"
#include "document/kanji/KanjiCode.h"
#include "document/kanji/KanjiConvert.h"
#include "document/kanji/KanjiDetector.h"
#include "document/kanji/KanjiUnicode.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kDecisionStep = 512;

int DetectCode(const std::string& bytes) {
    TxKanjiDetector detector;
    int code = kKanjiCodeAuto;
    // The detector is asked after each step, so a long text is read only until its code is clear.
    for (std::size_t i = 0; i < bytes.size() && code == kKanjiCodeAuto; i += kDecisionStep) {
        std::size_t n = std::min(kDecisionStep, bytes.size() - i);
        detector.Feed(bytes.data() + i, n);
        code = detector.DecideKanjiCode(false);
    }
    if (code == kKanjiCodeAuto) code = detector.DecideKanjiCode(true);
    // Bytes judged binary are taken as UTF-16 before the byte order is looked at, so they can end
    // up big endian too.
    if (code == kKanjiCodeBinary) code = kKanjiCodeUnicodeLe;
    if (code == kKanjiCodeUnicodeLe && detector.IsBigEndian()) code = kKanjiCodeUnicodeBe;
    return code;
}

// The bytes of a last character the selection cuts off in EUC or UTF-8; the converters would drop
// them or make them "?", so they stay as they are.
std::size_t CutOffTail(int code, const std::string& bytes) {
    const std::size_t n = bytes.size();
    if (code == kKanjiCodeEuc) {
        // EUC lead and trail bytes share a range, so the walk must begin at the first byte: for A4
        // A2 A4 it returns 1.
        std::size_t i = 0;
        while (i < n) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            const std::size_t length = c == 0x8F ? 3 : (c == 0x8E || (c >= 0xA1 && c <= 0xFE)) ? 2 : 1;
            if (i + length > n) return n - i;
            i += length;
        }
        return 0;
    }
    if (code != kKanjiCodeUtf8 && code != kKanjiCodeUtf8N) return 0;
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // For a tail E3 81 the lead is found at back 2 and wants 3 bytes, so 2 are held back; E3
        // 81 82 is complete and gives 0.
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

bool ConvertBytesFromCode(int code, const std::string& selected, std::string* out) {
    if (selected.empty()) return false;
    if (code == kKanjiCodeAuto) {
        code = DetectCode(selected);
        if (code < kKanjiCodeEuc) return false;
    }
    const std::size_t tail = CutOffTail(code, selected);
    const std::string bytes = selected.substr(0, selected.size() - tail);
    cp932::ConversionReport report;
    // The extra 2 bytes keep the buffer from being empty when the whole selection is one cut-off
    // character.
    std::vector<char> buffer(2 * bytes.size() + 2);
    std::size_t length = 0;
    switch (code) {
    case kKanjiCodeEuc:
        length = kanji::EucToSjis(bytes.data(), bytes.size(), buffer.data(), report);
        break;
    case kKanjiCodeJis:
        length = kanji::JisToSjis(bytes.data(), bytes.size(), buffer.data(), report);
        break;
    case kKanjiCodeUtf7:
        length = kanji::Utf7ToAnsi(bytes.data(), bytes.size(), buffer.data(), report);
        break;
    case kKanjiCodeUnicodeLe:
    case kKanjiCodeUnicodeBe: {
        const std::size_t count = bytes.size() / 2;
        std::u16string units(count, u'\0');
        for (std::size_t i = 0; i < count; ++i) {
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        }
        length = kanji::UnicodeToAnsi(units.data(), count, buffer.data(), code == kKanjiCodeUnicodeBe, report);
        if (bytes.size() % 2) buffer[length++] = bytes.back();
        break;
    }
    default:
        length = kanji::Utf8ToAnsi(bytes.data(), bytes.size(), buffer.data(), report);
        break;
    }
    out->assign(buffer.data(), length);
    out->append(selected, selected.size() - tail, tail);
    // A kept byte left as a lead byte of its own would pair with the text after the selection.
    const std::size_t n = out->size();
    // A trail byte can have the value of a lead byte; the boundary test tells the two apart.
    if (sjis::IsLeadByte(static_cast<unsigned char>(out->back())) && sjis::IsCharBoundary(out->data(), n, n - 1)) {
        out->back() = cp932::kDefaultChar;
    }
    return true;
}
