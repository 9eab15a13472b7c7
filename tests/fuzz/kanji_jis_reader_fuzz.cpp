// The JIS line reader on arbitrary bytes (text may hold an ESC, so it is not written back).
#include "kanji_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kanji_fuzz::Check(data, size, kKanjiCodeJis, true, false);
    return 0;
}
