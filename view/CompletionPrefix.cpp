// Family rules of the keyword-completion prefix.
#include "view/CompletionPrefix.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"

namespace {

// Moves the start of a completion prefix back over markup characters that belong to the keyword: a
// '$' in any family, "<" or "</" in HTML and XML. For TeX it moves forward to a backslash within
// the prefix.
bool IsFamily(const char* family, const char* name) { return family && sjis::CompareNoCase(family, name) == 0; }

// The byte before offset when it is a single-byte character, else 0.
char SingleBefore(const char* text, int offset) {
    if (offset <= 0) return 0;
    const char* p = sjis::PrevChar(text, text + offset);
    // A double-byte character before offset is two bytes long and so gives 0.
    return text + offset - p == 1 ? *p : 0;
}

}  // namespace

int KeywordPrefixStart(const char* family, const char* text, int length, int start, int end) {
    if (!text || start < 0 || end > length || start > end) return start;
    // Applies only while nothing follows the '$'.
    if (start == end && SingleBefore(text, start) == '$') return start - 1;
    if (IsFamily(family, "HTML") || IsFamily(family, "XML")) {
        if (SingleBefore(text, start) == '/' && SingleBefore(text, start - 1) == '<') return start - 2;
        if (SingleBefore(text, start) == '<') return start - 1;
        return start;
    }
    if (IsFamily(family, "TeX")) {
        int last = -1;
        const char* p = text + start;
        const char* stop = text + end;
        while (p < stop) {
            const std::size_t n = sjis::CharLength(p, stop);
            // A double-byte character can have the backslash's value as its second byte, hence the
            // length test.
            if (n == 1 && *p == '\\') {
                if (p + 1 < stop && p[1] == '\\') {
                    p += 2;  // a doubled backslash is text
                    continue;
                }
                last = static_cast<int>(p - text);
            }
            p += n;
        }
        // The last single backslash wins: \alpha\be gives offset 6.
        if (last >= 0) return last;
    }
    return start;
}
