// UTF-7 line reader.
#include "document/kanji/LineReaderUtf7.h"

#include "document/kanji/KanjiUnicode.h"

int TxUtf7LineReader::ReadUnit() {
    for (;;) {
        if (decodedIndex_ < decodedCount_) return decoded_[decodedIndex_++];
        if (!inRun_) {
            const int b = input_.Get();
            if (b < 0) return -1;
            if (b == '+') {
                inRun_ = runEmpty_ = true;
                continue;
            }
            if (b < 0x80) return b;
            Flag(read_flags::kInvalidBytes);
            continue;
        }
        std::size_t n = 0;
        int stop = -1;
        while (n < kChunkChars) {
            const int c = input_.Get();
            if (c >= 0 && kanji::IsUtf7Base64(static_cast<unsigned char>(c))) {
                chunk_[n++] = static_cast<char>(c);
                continue;
            }
            stop = c;
            inRun_ = false;
            break;
        }
        const bool straightAfterPlus = runEmpty_ && n == 0;
        runEmpty_ = false;
        decodedCount_ = kanji::Utf7DecodeRun(decoded_, chunk_, n);
        decodedIndex_ = 0;
        if (inRun_) continue;
        if (!kanji::Utf7RunEndsClean(chunk_, n)) Flag(read_flags::kInvalidBytes);  // a unit cut off
        if (stop == '-') {
            if (straightAfterPlus) return '+';
        } else {
            if (stop >= 0) input_.Unget();
            if (straightAfterPlus) Flag(read_flags::kInvalidBytes);  // a '+' that opens nothing
        }
    }
}
