// UTF-7 writer.
#include "document/kanji/TextWriterUtf7.h"

#include "base/CodePage932.h"
#include "document/kanji/KanjiUnicode.h"

namespace {
// 192 units are exactly 512 base64 characters, so a long run is written in pieces that join
// without fill bits.
constexpr std::size_t kRunPiece = 192;
}  // namespace

// Direct characters go out as they are; the others gather in run_, which is encoded here as base64
// and emptied. The size rounds up: one unit needs (16 + 5) / 6 = 3 characters, 192 units need 512.
bool TxUtf7Writer::PutRun() {
    scratch_.resize((16 * run_.size() + 5) / 6);
    const std::size_t n = kanji::Utf7EncodeRun(&scratch_[0], run_.data(), run_.size());
    run_.clear();
    return Put(scratch_.data(), n);
}

bool TxUtf7Writer::Write(const char* bytes, std::size_t length) {
    units_.clear();
    const cp932::ConversionReport report = cp932::AppendToUcs2(bytes, length, units_);
    CountSubstituted(report.defaulted + report.invalid);
    bool inRun = false;
    for (char16_t u : units_) {
        const bool direct = u < 0x80 && u != '+' && !(encodeBackslashTilde_ && (u == '\\' || u == '~'));
        if (direct) {
            if (inRun) {
                PutRun();
                Put('-');
                inRun = false;
            }
            Put(static_cast<char>(u));
        } else if (u == '+' && !inRun) {
            Put("+-", 2);
        } else {
            if (!inRun) {
                Put('+');
                inRun = true;
            }
            run_.push_back(u);
            // The run stays open after a full piece; if the line ends right there, the closing
            // PutRun just writes nothing.
            if (run_.size() == kRunPiece) PutRun();
        }
    }
    if (inRun) {
        PutRun();
        Put('-');
    }
    // The results of the single puts can be ignored because a failure sticks and shows here.
    return Ok();
}
