#include "document/SelectionCodeConvert.h"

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
    for (std::size_t i = 0; i < bytes.size() && code == kKanjiCodeAuto; i += kDecisionStep) {
        std::size_t n = std::min(kDecisionStep, bytes.size() - i);
        detector.Feed(bytes.data() + i, n);
        code = detector.DecideKanjiCode(false);
    }
    if (code == kKanjiCodeAuto) code = detector.DecideKanjiCode(true);
    if (code == kKanjiCodeBinary) code = kKanjiCodeUnicodeLe;
    if (code == kKanjiCodeUnicodeLe && detector.IsBigEndian()) code = kKanjiCodeUnicodeBe;
    return code;
}

}  // namespace

bool ConvertBytesFromCode(int code, const std::string& bytes, std::string* out) {
    if (bytes.empty()) return false;
    if (code == kKanjiCodeAuto) {
        code = DetectCode(bytes);
        if (code < kKanjiCodeEuc) return false;
    }
    cp932::ConversionReport report;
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
    return true;
}
