// EUC-JP writer.
#include "document/kanji/TextWriterEuc.h"

#include "document/kanji/KanjiConvert.h"

// Converts in a scratch buffer that only grows; half-width katakana turns one byte into two in
// EUC-JP, hence twice the length.
bool TxEucWriter::Write(const char* bytes, std::size_t length) {
    if (scratch_.size() < 2 * length) scratch_.resize(2 * length);
    cp932::ConversionReport report;
    const std::size_t n = kanji::SjisToEuc(bytes, length, &scratch_[0], report);
    CountSubstituted(report.defaulted + report.invalid);
    return Put(scratch_.data(), n);
}
