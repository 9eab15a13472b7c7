// The kinsoku character map: one flag byte per character code.
#include "document/KinsokuMap.h"

#include "base/Sjis.h"
#include "document/WordClass.h"
#include "settings/OptionVariables.h"

#include <cstring>
#include <string>

namespace {

const char kBuiltinLineStart[] =
    "!%),.:;?]}｡｣､･ﾞﾟ、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】°′″℃￠％‰"
    "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯｰ";
const char kBuiltinLineEnd[] = "$([\\{｢‘“（〔［｛〈《「『【￥＄￡";

// The index is the whole character code, so the largest pair of bytes, 255 * 256 + 255 = 65535,
// still fits.
unsigned char g_kinsokuMap[0x10000];
bool g_kinsokuMapBuilt = false;

// Bits are ORed in, so a character listed in both sets keeps both flags.
void Enter(const std::string& characters, unsigned bits) {
    const char* p = characters.data();
    const char* end = p + characters.size();
    while (p < end) {
        std::size_t n = sjis::CharLength(p, end);
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        unsigned code = n == 2 ? u[0] * 256u + u[1] : u[0];
        // A single blank byte in a set is skipped and gets no flag.
        if (!(n == 1 && word_class::IsBlankByte(u[0]))) g_kinsokuMap[code] |= bits;
        p += n;
    }
}

}  // namespace

void BuildKinsokuMap() {
    // Cleared first because Enter only adds bits and would keep those of characters no longer
    // listed.
    std::memset(g_kinsokuMap, 0, sizeof g_kinsokuMap);
    Enter(g_pKinsokuLineEnd ? *g_pKinsokuLineEnd : std::string(kBuiltinLineEnd), kinsoku::kNoLineEnd);
    Enter(g_pKinsokuLineStart ? *g_pKinsokuLineStart : std::string(kBuiltinLineStart), kinsoku::kNoLineStart);
    g_kinsokuMapBuilt = true;
}

unsigned KinsokuBits(unsigned code) {
    // The first query builds the map; later option changes show only after BuildKinsokuMap runs
    // again.
    if (!g_kinsokuMapBuilt) BuildKinsokuMap();
    return code < 0x10000 ? g_kinsokuMap[code] : 0;
}
