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

LineEnd TxUnicodeLineReader::ReadText() {
    LineEnd end;
    for (;;) {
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
