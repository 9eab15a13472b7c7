// JIS writer.
#include "document/kanji/TextWriterJis.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiConvert.h"

namespace {
// Walks a line's bytes and emits an escape sequence only where the character set changes. Each
// line starts and ends in the single-byte set, so lines stand on their own and the terminator
// never falls inside a kanji or kana stretch.
enum class Shift { Ascii, Kanji, Kana };
}  // namespace

bool TxJisWriter::Write(const char* bytes, std::size_t length) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
    std::string& out = scratch_;
    out.clear();
    Shift shift = Shift::Ascii;
    // Two kanji and then 'A' give one ESC $ B, four bytes, ESC ( B and 'A'. Text that opens a line
    // in the single-byte set gets no escape.
    const auto to = [&](Shift wanted) {
        if (shift == wanted) return;
        shift = wanted;
        switch (wanted) {
        case Shift::Kanji: out.append("\x1B$B", 3); break;
        case Shift::Kana: out.append("\x1B(I", 3); break;
        case Shift::Ascii: out.append(asciiAsRoman_ ? "\x1B(J" : "\x1B(B", 3); break;
        }
    };
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = s[i];
        // A lead byte at the end of the line or without a trail byte falls to the last branch: it
        // alone is substituted, and the next byte is read afresh.
        if (sjis::IsLeadByte(b) && i + 1 < length && sjis::IsTrailByte(s[i + 1])) {
            const unsigned jis = kanji::SjisPairToJis(b, s[++i]);
            if (jis != 0) {
                to(Shift::Kanji);
                out.push_back(static_cast<char>((jis >> 8) & 0x7F));
                out.push_back(static_cast<char>(jis & 0x7F));
                continue;
            }
            CountSubstituted(1);
            to(Shift::Ascii);
            out.push_back(kanji::kSubstitute);
        } else if (sjis::IsHalfWidthKana(b) && kana7bit_) {
            // Clearing the top bit gives the 7-bit form: B1 goes out as 31 after ESC ( I.
            to(Shift::Kana);
            out.push_back(static_cast<char>(b & 0x7F));
        } else if (b < 0x80 || sjis::IsHalfWidthKana(b)) {
            to(Shift::Ascii);
            out.push_back(static_cast<char>(b));
        } else {
            CountSubstituted(1);
            to(Shift::Ascii);
            out.push_back(kanji::kSubstitute);
        }
    }
    to(Shift::Ascii);
    return Put(out.data(), out.size());
}
