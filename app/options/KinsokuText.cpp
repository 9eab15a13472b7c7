// Counting the characters of a kinsoku string.
#include "app/options/KinsokuText.h"

#include "base/Sjis.h"

std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = sjis::NextChar(p, end)) ++count;
    return count;
}
