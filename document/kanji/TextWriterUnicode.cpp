// UCS-2 writer.
#include "document/kanji/TextWriterUnicode.h"

#include "base/CodePage932.h"

// Turns mark, text and terminators alike into 16-bit units, which PutUnits splits into bytes in
// the chosen order. The mark already goes through PutUnits here, so bigEndian_ has to be set
// before the body runs.
TxUnicodeWriter::TxUnicodeWriter(TxByteTarget& target, bool writeMark, bool bigEndian)
    : TxTextWriter(target), bigEndian_(bigEndian) {
    const char16_t mark = 0xFEFF;
    if (writeMark) PutUnits(&mark, 1);
}

bool TxUnicodeWriter::PutUnits(const char16_t* units, std::size_t count) {
    scratch_.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const char high = static_cast<char>(units[i] >> 8), low = static_cast<char>(units[i] & 0xFF);
        // U+3042 becomes 42 30 in little endian and 30 42 in big endian.
        scratch_[2 * i] = bigEndian_ ? high : low;
        scratch_[2 * i + 1] = bigEndian_ ? low : high;
    }
    return Put(scratch_.data(), scratch_.size());
}

bool TxUnicodeWriter::Write(const char* bytes, std::size_t length) {
    // The conversion appends, so the previous line's units must go first.
    units_.clear();
    const cp932::ConversionReport report = cp932::AppendToUcs2(bytes, length, units_);
    CountSubstituted(report.defaulted + report.invalid);
    return PutUnits(units_.data(), units_.size());
}

// The base version would write single bytes; here a line feed has to be a whole unit, 0A 00 in
// little endian.
bool TxUnicodeWriter::WriteLineEnd(LineEnd end) {
    static const char16_t kCrLf[] = {u'\r', u'\n'};
    switch (end) {
    case kLineEndCr: return PutUnits(kCrLf, 1);
    case kLineEndLf: return PutUnits(kCrLf + 1, 1);
    case kLineEndCrLf: return PutUnits(kCrLf, 2);
    default: return Ok();
    }
}
