// Stepping forwards and backwards over any bytes visits the same character starts.
#include "base/Sjis.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    std::vector<const char*> forward;
    // Records every start going forwards; the backward walk must meet them in reverse. Running out
    // of recorded starts means a step too many, and some left over means a start was skipped.
    for (const char* p = text; p < end; p = sjis::NextChar(p, end)) forward.push_back(p);
    std::size_t index = forward.size();
    for (const char* p = end; p > text;) {
        p = sjis::PrevChar(text, p);
        if (index == 0 || forward[--index] != p) std::abort();
    }
    if (index != 0) std::abort();
    return 0;
}
