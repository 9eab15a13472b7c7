// Groups of the last match and the expansion of replacement templates.
#include "base/Sjis.h"
#include "language/Regex.h"
#include "language/RegexEscape.h"

// Fails until there is a compiled pattern and a match (matchLength_ not negative), and also for a
// group that took no part in the match. A group that matched nothing still succeeds, with start
// equal to end.
bool TxRegex::GetGroup(int n, const char** start, const char** end) const {
    if (!IsCompiled() || matchLength_ < 0 || n < 0) return false;
    if (n == 0) {
        // The whole match, also for plain patterns, which have no group of their own for it.
        *start = matchStart_;
        *end = matchStart_ + matchLength_;
        return true;
    }
    if (n >= ReportedGroupCount()) return false;
    // captureMap_ turns the reported number into the slot in groups_; when it is empty the two
    // numbers are the same.
    const RegexGroup& group = groups_[captureMap_.empty() ? n : captureMap_[n]];
    if (!group.start || !group.end) return false;
    *start = group.start;
    *end = group.end;
    return true;
}

bool TxRegex::GetGroupText(int n, std::string& out) const {
    out.clear();
    const char* start;
    const char* end;
    if (!GetGroup(n, &start, &end)) return false;
    if (end > start) out.assign(start, end);
    return true;
}

// Returns how many line breaks the escapes wrote; breaks copied literally or inside group text are
// not counted.
int TxRegex::ExpandReplacement(const std::string& replacement, std::string& out, const char* lineBreak) const {
    out.clear();
    out.reserve(replacement.size() + (matchLength_ > 0 ? matchLength_ : 0));
    if (!lineBreak) lineBreak = "\r\n";
    int breaks = 0;
    const char* p = replacement.c_str();
    const char* const end = p + replacement.size();
    std::string group;
    while (p < end) {
        std::size_t length = sjis::CharLength(p, end);
        // A two-byte character is copied whole, because its second byte can be 0x5C, the same
        // value as a backslash.
        if (length == 2 || *p != '\\') {
            out.append(p, length);
            p += length;
            continue;
        }
        const char* next = p + 1;
        if (next >= end) {
            out += '\\';
            break;
        }
        // Only one digit is read, so \12 gives group 1 followed by a literal 2. A group without a
        // match adds nothing.
        if (*next >= '0' && *next <= '9') {
            if (GetGroupText(*next - '0', group)) out += group;
            p = next + 1;
        } else if (end - next >= 3 && next[0] == 'r' && next[1] == '\\' && next[2] == 'n') {
            // Taken as a pair so that it counts as one break and ignores lineBreak, which a
            // separate \n would insert.
            out += "\r\n";
            ++breaks;
            p = next + 3;
        } else if (*next == 'n') {
            out += lineBreak;
            ++breaks;
            p = next + 1;
        } else {
            int value = 0;
            ParseEscape(next, &value, false);
            // A value above 0xFF goes out as two bytes, high byte first: 0x8140 becomes 0x81,
            // 0x40.
            if (value > 0xFF) out += static_cast<char>(value >> 8);
            out += static_cast<char>(value & 0xFF);
            if (value == '\r' || value == '\n') ++breaks;
            p = next;
        }
    }
    return breaks;
}
