// UCS-2 line reader.
#include "document/kanji/LineReaderUnicode.h"

int TxUnicodeLineReader::ReadUnit() {
    for (;;) {
        const int first = input_.Get();
        if (first < 0) return -1;
        const int second = input_.Get();
        if (second < 0) {
            Flag(read_flags::kInvalidBytes);  // an odd byte at the end
            return -1;
        }
        const int unit = littleEndian_ ? second << 8 | first : first << 8 | second;
        if (unit != 0xFEFF && unit != 0xFFFE) return unit;
        littleEndian_ = first == 0xFF;
    }
}

int TxUnicodeLineReader::NextUnit() {
    if (pushbackUnit_ < 0) return ReadUnit();
    const int unit = pushbackUnit_;
    pushbackUnit_ = -1;
    return unit;
}

void TxUnicodeLineReader::TakeTextUnits() {
    if (!input_.Refill()) return;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
    const unsigned char* stop = start + (input_.Available() & ~std::size_t{1});
    const unsigned char* p = start;
    const int low = littleEndian_ ? 0 : 1;
    while (p < stop && units_.size() < static_cast<std::size_t>(kMaxLineLength)) {
        const char16_t unit = static_cast<char16_t>(p[low] | p[1 - low] << 8);
        if (unit == '\n' || unit == '\r' || unit == 0xFEFF || unit == 0xFFFE) break;
        units_.push_back(unit);
        p += 2;
    }
    input_.Skip(static_cast<std::size_t>(p - start));
}

LineEnd TxUnicodeLineReader::ReadText() {
    LineEnd end;
    for (;;) {
        if (pushbackUnit_ < 0) TakeTextUnits();
        const int unit = NextUnit();
        if (unit < 0) {
            end = EndOfData();
            break;
        }
        if (unit == '\n') {
            end = kLineEndLf;
            break;
        }
        if (unit == '\r') {
            const int next = NextUnit();
            if (next == '\n') {
                end = kLineEndCrLf;
            } else {
                pushbackUnit_ = next;
                end = kLineEndCr;
            }
            break;
        }
        AppendUnit(static_cast<char16_t>(unit));
    }
    ConvertUnits();
    return end;
}
