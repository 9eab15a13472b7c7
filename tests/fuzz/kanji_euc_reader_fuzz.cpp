// The EUC-JP line reader on arbitrary bytes.
#include "kanji_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kanji_fuzz::Check(data, size, kKanjiCodeEuc, true, true);
    return 0;
}
