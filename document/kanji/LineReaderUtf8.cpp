// UTF-8 line reader.
#include "document/kanji/LineReaderUtf8.h"

#include "document/kanji/KanjiUnicode.h"

LineEnd TxUtf8LineReader::ReadText() {
    LineEnd end;
    for (;;) {
        const long code = kanji::ReadUtf8(input_);
        if (code == kanji::kUtf8End) {
            end = EndOfData();
            break;
        }
        if (code == kanji::kUtf8Broken) {
            Flag(read_flags::kInvalidBytes);
            continue;
        }
        if (code == '\n') {
            end = kLineEndLf;
            break;
        }
        if (code == '\r') {
            end = EndAfterCr();
            break;
        }
        if (atFileStart_) {
            atFileStart_ = false;
            if (code == 0xFEFF) {
                bomSeen_ = true;
                continue;
            }
        }
        AppendUnit(code > 0xFFFF ? kanji::kNoSjisUnit : static_cast<char16_t>(code));
    }
    atFileStart_ = false;
    ConvertUnits();
    return end;
}
