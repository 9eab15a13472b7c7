// Line sorting: a stable order by character codes, applied by relinking and undone by its inverse.
#include "document/commands/LineSortCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

int g_sortIgnoreBlanks = 0;

namespace {

bool IsSortBlank(char c) { return c == '\t' || c == ' ' || (c >= '\n' && c <= '\r'); }

unsigned CodeAt(const char* p, const char* end, int* length) {
    *length = static_cast<int>(sjis::CharLength(p, end));
    auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
    return *length == 2 ? (byte(p) << 8 | byte(p + 1)) : byte(p);
}

unsigned FoldAsciiUpper(unsigned code) { return code >= 'a' && code <= 'z' ? code - 0x20 : code; }

// Bytes the two texts share at their start, eight at a step: many lines of a file are equal.
std::size_t SharedPrefix(const char* a, const char* b, std::size_t length) {
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return static_cast<std::size_t>(std::mismatch(a + i, a + i + 8, b + i).first - a);
    }
    return static_cast<std::size_t>(std::mismatch(a + i, a + length, b + i).first - a);
}

// The first 16 bytes of a line's sort form as two numbers, the first byte highest, zero
// after its end: two lines whose numbers differ compare as the numbers do, so most
// comparisons never reach the text. The form keeps the order of the folded character codes:
// ASCII is one byte, a single byte above 7F is 80 and the byte (below every lead byte), a
// double-byte character its own two bytes.
struct SortPrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

SortPrefix SortPrefixOf(const char* text, int length, bool matchCase, bool ignoreBlanks) {
    const char* end = text + length;
    if (ignoreBlanks) {
        while (text < end && IsSortBlank(*text)) ++text;
    }
    unsigned char form[17] = {};
    int n = 0;
    while (text < end && n < 16) {
        int step = 0;
        unsigned code = CodeAt(text, end, &step);
        text += step;
        if (step == 2) {
            form[n++] = static_cast<unsigned char>(code >> 8);
            form[n++] = static_cast<unsigned char>(code & 0xFF);
        } else if (code >= 0x80) {
            form[n++] = 0x80;
            form[n++] = static_cast<unsigned char>(code);
        } else {
            form[n++] = static_cast<unsigned char>(matchCase ? code : FoldAsciiUpper(code));
        }
    }
    SortPrefix prefix;
    for (int i = 0; i < 8; ++i) prefix.high = prefix.high << 8 | form[i];
    for (int i = 8; i < 16; ++i) prefix.low = prefix.low << 8 | form[i];
    return prefix;
}

}  // namespace

int CompareSortLines(const char* a, int aLength, const char* b, int bLength, bool matchCase, bool ignoreBlanks) {
    const char* aEnd = a + aLength;
    const char* bEnd = b + bLength;
    if (ignoreBlanks) {
        while (a < aEnd && IsSortBlank(*a)) ++a;
        while (b < bEnd && IsSortBlank(*b)) ++b;
    }
    // Equal bytes decode alike, so decoding starts at the character holding the first
    // difference: behind a byte that cannot lead, a character always starts.
    const std::size_t common = std::min(aEnd - a, bEnd - b);
    std::size_t same = SharedPrefix(a, b, common);
    while (same > 0 && sjis::IsLeadByte(static_cast<unsigned char>(a[same - 1]))) --same;
    a += same;
    b += same;
    while (a < aEnd && b < bEnd) {
        int aStep = 0, bStep = 0;
        unsigned ca = CodeAt(a, aEnd, &aStep);
        unsigned cb = CodeAt(b, bEnd, &bStep);
        if (ca != cb) {
            if (matchCase || ca > 0xFF || cb > 0xFF) return ca < cb ? -1 : 1;
            unsigned fa = FoldAsciiUpper(ca), fb = FoldAsciiUpper(cb);
            if (fa != fb) return fa < fb ? -1 : 1;
        }
        a += aStep;
        b += bStep;
    }
    if (a < aEnd) return 1;
    if (b < bEnd) return -1;
    return 0;
}

TxEditorLineSortCommand::TxEditorLineSortCommand(int firstLine, int lastLine, int direction, int ascending)
    : TxEditorLineReverseCommand(firstLine, lastLine, direction), ascending(ascending) {}

int TxEditorLineSortCommand::Execute(TxEditorDoc* doc) {
    const int count = RangeLines();
    if (count < 2) return 0;
    TxWaitCursorScope wait(doc, IsLong(250));
    // The keys are sorted themselves, so a comparison reaches the text without an indirection.
    struct Key {
        SortPrefix prefix;
        const char* text;
        int length;
        int index;
    };
    const bool matchCase = g_searchCase != 0;
    const bool ignoreBlanks = g_sortIgnoreBlanks != 0;
    std::vector<Key> keys(count);
    TxTextLine* line = doc->GetLine(FirstLine());
    for (int i = 0; i < count; ++i, line = line->next) {
        keys[i] = Key{SortPrefixOf(line->Text(), line->length, matchCase, ignoreBlanks), line->Text(), line->length, i};
    }
    // Equal lines keep their order; descending is the exact reverse, equal lines included.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& x, const Key& y) {
        if (x.prefix.high != y.prefix.high) return x.prefix.high < y.prefix.high;
        if (x.prefix.low != y.prefix.low) return x.prefix.low < y.prefix.low;
        return CompareSortLines(x.text, x.length, y.text, y.length, matchCase, ignoreBlanks) < 0;
    });
    permutation.resize(count);
    for (int i = 0; i < count; ++i) permutation[i] = keys[i].index;
    if (!ascending) std::reverse(permutation.begin(), permutation.end());
    int firstMoved = 0;
    while (firstMoved < count && permutation[firstMoved] == firstMoved) ++firstMoved;
    if (firstMoved == count) return 0;
    Relink(doc, permutation, firstMoved);
    FoldCrLfPairs(doc);
    SetDoneHint(doc);
    return 1;
}

void TxEditorLineSortCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(250));
    Relink(doc, permutation, 0);
    RefoldCrLfPairs(doc);
    SetDoneHint(doc);
}

void TxEditorLineSortCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(250));
    SplitCrLfPairs(doc);
    std::vector<int> inverse(permutation.size());
    for (int i = 0; i < static_cast<int>(permutation.size()); ++i) inverse[permutation[i]] = i;
    Relink(doc, inverse, 0);
    SetUndoneHint(doc);
}

int TxEditorLineSortCommand::GetSize() const {
    int lines = 4 * static_cast<int>(permutation.size());
    return FoldedPairCount() == 0 ? lines + 48 : lines + 68 + 4 * FoldedPairCount();
}
