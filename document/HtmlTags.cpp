/*
 * Finds the tags around a position in the editor's document and pairs opening tags with closing
 * ones. The tag ranges come from a token iterator filtered by IsInTagState; GetTagName then reads
 * the name and side from a range's text. The next and previous searches build on these two,
 * FindMatchingTag walks with them while counting nesting, and the element and text searches
 * combine the lot. No state is kept between calls.
 */
#include "document/HtmlTags.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPreviousWindow = 5;
// Tags looked at backwards for the element around a position between tags.
constexpr int kMaxElementSteps = 1000;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool InRanges(unsigned code) {
    static const unsigned kRanges[][2] = {{0x889F, 0xFCFC}, {0x829F, 0x82F1}, {0x8340, 0x8396}, {0x8260, 0x8279},
                                          {0x8281, 0x829A}, {0x839F, 0x83D6}, {0x8440, 0x8491}};
    for (const auto& r : kRanges) {
        if (code >= r[0] && code <= r[1]) return true;
    }
    return false;
}

// The length of the name character at p, 0 when it is none.
int NameChar(const char* p, const char* end, int kind, bool first) {
    // Unsigned, because a lead byte of 0x80 or more in a signed char would sign-extend and spoil
    // the two-byte code built below: 0x82 and 0xA0 must give 0x82A0.
    unsigned char c = static_cast<unsigned char>(*p);
    if (kind == kHtmlKindXml) {
        int bytes = static_cast<int>(sjis::CharLength(p, end));
        if (bytes == 2) {
            unsigned code = (c << 8) | static_cast<unsigned char>(p[1]);
            if (InRanges(code)) return 2;
            if (!first && (code == 0x815B || code == 0x817C)) return 2;
            return 0;
        }
        if (IsLetter(c) || c == '_' || c == ':') return 1;
        return !first && (IsDigit(c) || c == '.' || c == '-') ? 1 : 0;
    }
    // HTML and XHTML names are ASCII only and take no "_" or ":", so "a:b" ends after "a"; in XML
    // the same name is read whole.
    if (IsLetter(c)) return 1;
    return !first && (IsDigit(c) || c == '.' || c == '-') ? 1 : 0;
}

bool Before(const TxFilePos& a, const TxFilePos& b) { return a < b; }

}  // namespace

int HtmlKindOfFamily(const char* familyName) {
    if (!familyName) return kHtmlKindNone;
    std::string name;
    for (const char* p = familyName; *p; ++p) name += Lower(*p);
    if (name == "html") return kHtmlKindHtml;
    if (name == "xml") return kHtmlKindXml;
    if (name == "xhtml") return kHtmlKindXhtml;
    return kHtmlKindNone;
}

// Gives 1 for an opening tag, 2 for a closing one and 0 when no name follows the "<" or "</", as
// in "<!--". Only the tag's first line is read, so a name has to stand on the line of its "<". The
// name is written on success only and may be null when just the side matters.
int GetTagName(TxEditorDoc* doc, const TxTextRange& tag, int kind, std::string* name) {
    TxTextLine* line = doc->GetLine(tag.start.line);
    if (!line || tag.start.offset >= line->Length()) return 0;
    const char* text = line->Text();
    const char* end = text + (tag.end.line == tag.start.line ? std::min(tag.end.offset, line->Length()) : line->Length());
    const char* p = text + tag.start.offset;
    if (p >= end || *p != '<') return 0;
    ++p;
    int result = 1;
    if (p < end && *p == '/') {
        result = 2;
        ++p;
    }
    const char* nameStart = p;
    for (bool first = true; p < end; first = false) {
        int bytes = NameChar(p, end, kind, first);
        if (bytes == 0) break;
        p += bytes;
    }
    if (p == nameStart) return 0;
    if (name) name->assign(nameStart, p);
    return result;
}

// Only plain HTML ignores case; XHTML compares exactly, as XML does, although NameChar reads its
// names by the HTML rule.
bool CompareTagNames(const std::string& a, const std::string& b, int kind) {
    if (kind != kHtmlKindHtml) return a == b;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool FindEnclosingTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag) {
    TxTokenRangeIterator tags(doc, IsInTagState);
    tags.Start(pos.line, pos.line);
    TxTextRange range;
    while (tags.Next(&range)) {
        // The ranges come in document order, so one that starts after pos ends the search. The
        // start belongs to the tag and the end does not: a tag over offsets 4 to 9 holds positions
        // 4 to 8.
        if (Before(pos, range.start)) return false;
        if (Before(pos, range.end)) {
            *tag = range;
            return true;
        }
    }
    return false;
}

int FindNextTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, const std::string* name, int kind) {
    TxTokenRangeIterator tags(doc, IsInTagState);
    tags.Start(pos.line, -1);
    TxTextRange range;
    while (tags.Next(&range)) {
        // A tag starting exactly at pos still counts. FindMatchingTag relies on this when it goes
        // on from the end of one tag to another directly behind it, as in "</b></b>".
        if (Before(range.start, pos)) continue;
        if (!name) {
            *tag = range;
            return 3;
        }
        std::string found;
        int which = GetTagName(doc, range, kind, &found);
        if (which && CompareTagNames(found, *name, kind)) {
            *tag = range;
            return which;
        }
    }
    return 0;
}

int FindPreviousTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, const std::string* name, int kind) {
    for (int last = pos.line; last >= 0; last -= kPreviousWindow) {
        int first = std::max(0, last - kPreviousWindow + 1);
        TxTokenRangeIterator tags(doc, IsInTagState);
        tags.Start(first, last);
        TxTextRange range;
        int best = 0;
        // The iterator runs forwards, so each hit overwrites the one before, and the last that
        // ends at or before pos is the nearest. Earlier lines are scanned only when this window
        // gave none.
        while (tags.Next(&range)) {
            if (Before(pos, range.end)) break;
            if (!name) {
                *tag = range;
                best = 3;
                continue;
            }
            std::string found;
            int which = GetTagName(doc, range, kind, &found);
            if (which && CompareTagNames(found, *name, kind)) {
                *tag = range;
                best = which;
            }
        }
        if (best) return best;
    }
    return 0;
}

// Starts at depth 1 and counts only tags of the same name: from the first tag of "<b><b></b></b>"
// the depth goes 2, 1, 0, and the last tag is the partner. The result is 1 when the partner
// follows, -1 when it precedes and 0 when there is none.
int FindMatchingTag(TxEditorDoc* doc, const TxTextRange& tag, TxTextRange* partner, int kind) {
    std::string name;
    int which = GetTagName(doc, tag, kind, &name);
    if (which == 0) return 0;
    int depth = 1;
    TxTextRange found;
    if (which == 1) {
        TxFilePos from = tag.end;
        while (int k = FindNextTag(doc, from, &found, &name, kind)) {
            depth += k == 1 ? 1 : -1;
            if (depth == 0) {
                *partner = found;
                return 1;
            }
            from = found.end;
        }
        return 0;
    }
    TxFilePos from = tag.start;
    while (int k = FindPreviousTag(doc, from, &found, &name, kind)) {
        depth += k == 2 ? 1 : -1;
        if (depth == 0) {
            *partner = found;
            return -1;
        }
        from = found.start;
    }
    return 0;
}

// Gives 0 outside a tag, 1 in a tag without partner and 2 with one. When the result is 0, side is
// left unset.
int FindEnclosingTagAndPartner(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, TxTextRange* partner,
                               int kind, int* side) {
    if (!FindEnclosingTag(doc, pos, tag)) return 0;
    const int found = FindMatchingTag(doc, *tag, partner, kind);
    if (side) *side = found;
    return found ? 2 : 1;
}

int FindTagAndPartner(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, TxTextRange* partner, int kind,
                      int* side) {
    // A position inside an unpaired tag ends here with 1; the search for a surrounding element is
    // for positions between tags only.
    if (const int found = FindEnclosingTagAndPartner(doc, pos, tag, partner, kind, side)) return found;
    // Between tags: the innermost element around the position, its opening tag first.
    TxFilePos from = pos;
    TxTextRange before;
    // Each step may search on through the document for a partner, so the number of steps is
    // bounded. In "<a><b></b>x</a>" with pos at the x, "</b>" is no opening tag and the partner of
    // "<b>" lies before pos, so "<a>" is the hit.
    for (int steps = 0; steps < kMaxElementSteps && FindPreviousTag(doc, from, &before, nullptr, kind); ++steps) {
        TxTextRange after;
        if (GetTagName(doc, before, kind, nullptr) == 1 && FindMatchingTag(doc, before, &after, kind) == 1 &&
            !(after.start < pos)) {
            *tag = before;
            *partner = after;
            if (side) *side = 1;
            return 2;
        }
        from = before.start;
    }
    return 0;
}

bool FindTextBetweenTags(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* range) {
    TxTextRange tag;
    if (FindEnclosingTag(doc, pos, &tag)) return false;
    range->start = TxFilePos{0, 0};
    // Without a name the kind is not looked at, so the one passed here has no effect. Where no tag
    // is found on a side, the range runs to that end of the document.
    if (FindPreviousTag(doc, pos, &tag, nullptr, kHtmlKindHtml)) range->start = tag.end;
    doc->GetEndPosition(&range->end);
    if (FindNextTag(doc, pos, &tag, nullptr, kHtmlKindHtml)) range->end = tag.start;
    return true;
}
