// EUC-JP line reader.
#include "document/kanji/LineReaderEuc.h"

#include "document/kanji/KanjiConvert.h"

// Whole characters inside the current block are decoded straight from it; a character cut by
// the block's end, the rarer forms and bad bytes go through the general decoder.
LineEnd TxEucLineReader::ReadText() {
    cp932::ConversionReport report;
    LineEnd end;
    for (;;) {
        if (!input_.Refill()) {
            end = EndOfData();
            break;
        }
        const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
        const unsigned char* stop = start + input_.Available();
        const unsigned char* p = start;
        // Decoded bytes gather here and join the line a run at a time.
        char run[512];
        std::size_t o = 0;
        while (p < stop && line_.size() + o + 2 <= static_cast<std::size_t>(kMaxLineLength)) {
            if (o + 2 > sizeof run) {
                line_.append(run, o);
                o = 0;
            }
            const unsigned char b = *p;
            if (b < 0x80) {
                if (b == '\n' || b == '\r') break;
                run[o++] = static_cast<char>(b);
                ++p;
            } else if (p + 1 < stop && kanji::IsEucByte(b) && kanji::IsEucByte(p[1])) {
                const unsigned code = kanji::JisPairToSjis(b, p[1]);
                run[o++] = static_cast<char>(code >> 8);
                run[o++] = static_cast<char>(code & 0xFF);
                p += 2;
            } else if (p + 1 < stop && b == kanji::kEucKanaShift && kanji::IsEucKana(p[1])) {
                run[o++] = static_cast<char>(p[1]);
                p += 2;
            } else {
                break;
            }
        }
        line_.append(run, o);
        input_.Skip(static_cast<std::size_t>(p - start));
        if (p == stop) continue;
        char out[2];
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
