// EUC-JP line reader.
#include "document/kanji/LineReaderEuc.h"

#include "document/kanji/KanjiConvert.h"

LineEnd TxEucLineReader::ReadText() {
    cp932::ConversionReport report;
    char out[2];
    LineEnd end;
    for (;;) {
        const int n = kanji::DecodeEuc(input_, out, report);
        if (n < 0) {
            end = EndOfData();
            break;
        }
        if (n == 1 && out[0] == '\n') {
            end = kLineEndLf;
            break;
        }
        if (n == 1 && out[0] == '\r') {
            end = EndAfterCr();
            break;
        }
        if (n > 0) AppendChar(out, static_cast<std::size_t>(n));
    }
    if (report.invalid) Flag(read_flags::kInvalidBytes);
    if (report.defaulted) Flag(read_flags::kUnconvertible);
    return end;
}
