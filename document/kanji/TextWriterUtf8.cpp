// UTF-8 writer.
#include "document/kanji/TextWriterUtf8.h"

#include "base/CodePage932.h"
#include "document/kanji/KanjiUnicode.h"

// Converts each line to UCS-2 units and these to UTF-8 in a scratch buffer that goes out with one
// Put. The mark is written once, at construction, ahead of any line.
TxUtf8Writer::TxUtf8Writer(TxByteTarget& target, bool writeMark, bool nulAsC080)
    : TxTextWriter(target), nulAsC080_(nulAsC080) {
    if (writeMark) Put("\xEF\xBB\xBF", 3);
}

bool TxUtf8Writer::Write(const char* bytes, std::size_t length) {
    units_.clear();
    const cp932::ConversionReport report = cp932::AppendToUcs2(bytes, length, units_);
    CountSubstituted(report.defaulted + report.invalid);
    // A 16-bit unit takes at most three bytes; n then counts those really written.
    scratch_.resize(3 * units_.size());
    std::size_t n = 0;
    for (char16_t unit : units_) n += static_cast<std::size_t>(kanji::WriteUtf8(unit, nulAsC080_, &scratch_[n]));
    return Put(scratch_.data(), n);
}
