// Line-end normalisation of incoming text.
#include "view/PastedText.h"

#include <algorithm>

#include "base/Sjis.h"

namespace {
// Prepares text in one pass that steps by whole Shift JIS characters, so a trail byte is not
// mistaken for a character of its own. Optional line ends go around the result after looking at
// the first and last byte of the input, and the two other functions change a string in place.
bool IsLineEndByte(char c) { return c == '\r' || c == '\n'; }
}  // namespace

std::string NormalizePastedText(const char* text, std::size_t length, const char* newline, bool normalize,
                                int flags) {
    std::string out;
    const bool before = (flags & kPasteLineEndBefore) && length > 0 && !IsLineEndByte(text[0]);
    const bool after = (flags & kPasteLineEndAfter) && !(length > 0 && IsLineEndByte(text[length - 1]));
    out.reserve(length + (before || after ? 4 : 0));
    if (before) out += newline;
    if (!normalize) {
        out.append(text, length);
    } else {
        const char* p = text;
        const char* end = text + length;
        while (p < end) {
            if (*p == '\r' || *p == '\n') {
                // CR LF is taken as a pair, so it yields one newline; "a\r\n\nb" yields two.
                p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
                out += newline;
                continue;
            }
            // A lead byte before a line end stands alone, so the line end is not taken as its trail.
            const char* next = sjis::NextChar(p, end);
            if (next - p == 2 && IsLineEndByte(p[1])) next = p + 1;
            out.append(p, next);
            p = next;
        }
    }
    if (after) out += newline;
    return out;
}

bool ReplaceLoneLeadByteAtEnd(std::string& bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    const char* last = end;
    // Walks from the start because a trail byte can have a lead byte's value, so the last byte
    // alone does not tell which it is.
    while (p < end) {
        last = p;
        p = sjis::NextChar(p, end);
    }
    // Empty input leaves last equal to end and returns before the byte is read.
    if (end - last != 1 || !sjis::IsLeadByte(static_cast<unsigned char>(*last))) return false;
    bytes.back() = '?';
    return true;
}

void NulsToBlanks(std::string& bytes) { std::replace(bytes.begin(), bytes.end(), '\0', ' '); }
