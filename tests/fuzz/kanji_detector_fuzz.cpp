// The kanji-code detector on arbitrary bytes, asked the way the loader asks it.
#include "document/kanji/KanjiDetector.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TxKanjiDetector detector;
    KanjiCode early = kKanjiCodeAuto;
    for (std::size_t i = 0; i < size; ++i) {
        detector.FeedByte(data[i]);
        if (data[i] == '\n' && early == kKanjiCodeAuto) early = detector.DecideKanjiCode(false);
    }
    const KanjiCode final = detector.DecideKanjiCode(true);
    if (final < kKanjiCodeBinary || final > kKanjiCodeUnicodeBe) std::abort();
    if (early != kKanjiCodeAuto && early != final) std::abort();  // a decision is kept
    detector.IsPlainAscii();
    detector.IsBigEndian();
    return 0;
}
