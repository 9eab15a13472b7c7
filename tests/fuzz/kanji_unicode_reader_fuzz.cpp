// The UCS-2 line reader in both byte orders on arbitrary bytes.
#include "kanji_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kanji_fuzz::Check(data, size, kKanjiCodeUnicodeLe, false, true);
    kanji_fuzz::Check(data, size, kKanjiCodeUnicodeBe, false, true);
    return 0;
}
