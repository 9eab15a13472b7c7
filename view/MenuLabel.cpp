// Menu labels with accelerator letters.
#include "view/MenuLabel.h"

#include "base/Sjis.h"

#include <cstring>

namespace {

// Builds menu item text and picks its accelerator in two stages. The first copies candidate text
// and marks a letter on the way; when it returns 0, the second can search the finished label or
// append a digit. Both record their choice in the same set, so the items of a page have to share
// one set and be built in turn.
bool IsAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool TxAcceleratorSet::Used(char c) const {
    // Bytes from 128 up have no slot in the set and are reported as unused.
    const unsigned char u = static_cast<unsigned char>(Upper(c));
    return u < 128 && used_[u];
}

void TxAcceleratorSet::Use(char c) {
    const unsigned char u = static_cast<unsigned char>(Upper(c));
    if (u < 128) used_[u] = true;
}

int BuildMenuLabel(std::string& out, const char* text, int maxBytes, int accelFrom, TxAcceleratorSet* used) {
    if (!text) return 0;
    const char* p = text;
    const char* end = text + std::strlen(text);
    const char* limit = end - text > maxBytes ? text + (maxBytes > 0 ? maxBytes : 0) : end;
    int accelerator = 0;
    bool blankPending = false;
    bool any = false;
    while (p < limit) {
        // Measured against end, not limit, so that a double-byte character straddling the limit
        // shows its full length and is caught by the next test.
        const std::size_t n = sjis::CharLength(p, end);
        if (p + n > limit) break;  // a double-byte character cut in half stays out
        const unsigned char c = static_cast<unsigned char>(*p);
        if (n == 1 && c < '!') {
            // The blank is written only once another character follows, which drops blanks at both
            // ends.
            blankPending = any;
            p += n;
            continue;
        }
        if (blankPending) out += ' ';
        blankPending = false;
        any = true;
        if (n == 1 && *p == '&') {
            // A single '&' would mark the next character as the accelerator instead of showing.
            out += "&&";
        } else if (n == 1 && accelerator == 0 && accelFrom >= 0 && p - text >= accelFrom && IsAsciiAlnum(*p) &&
                   !(used && used->Used(*p))) {
            out += '&';
            out += *p;
            accelerator = Upper(*p);
            if (used) used->Use(*p);
        } else {
            out.append(p, n);
        }
        p += n;
    }
    if (p < end) out += "...";
    return accelerator;
}

int AddFallbackAccelerator(std::string& label, TxAcceleratorSet* used) {
    static const char kOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    const char* begin = label.c_str();
    const char* end = begin + label.size();
    for (const char* c = kOrder; *c; ++c) {
        // Case is ignored here, so a letter taken in either case is skipped in both passes over
        // the alphabet. "open file" with nothing used becomes "op&en file" and returns 'E'.
        if (used && used->Used(*c)) continue;
        for (const char* p = begin; p < end && *p != '\t'; p = sjis::NextChar(p, end)) {
            if (*p == '&' && p + 1 < end && p[1] == '&') {
                ++p;  // a doubled '&' is text
                continue;
            }
            // A Shift JIS trail byte can equal a letter; stepping by whole characters keeps '&'
            // from splitting a pair.
            if (sjis::CharLength(p, end) == 1 && *p == *c) {
                // The insertion may move the string's buffer, so begin, end and p must not be used
                // after it.
                label.insert(static_cast<std::size_t>(p - begin), 1, '&');
                if (used) used->Use(*c);
                return Upper(*c);
            }
        }
    }
    for (const char* d = "1234567890"; *d; ++d) {
        if (used && used->Used(*d)) continue;
        // The digit goes before the tab to stay with the item's name: "Copy\tCtrl+C" becomes
        // "Copy(&1)\tCtrl+C".
        const std::size_t tab = label.find('\t');
        const std::string mark = std::string("(&") + *d + ")";
        if (tab == std::string::npos) label += mark;
        else label.insert(tab, mark);
        if (used) used->Use(*d);
        return *d;
    }
    return 0;
}
