// Byte primitives of one line record.
#include "document/TextLine.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiConvert.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Rounds up to a multiple of unit: 5 with unit 4 gives 8, and 8 stays 8.
int RoundUp(int n, int unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

int TxTextLine::TerminatorLength() const {
    switch (Terminator()) {
    case kLineEndCr:
    case kLineEndLf: return 1;
    case kLineEndCrLf: return 2;
    default: return 0;
    }
}

// The mask after the shift keeps a kind above 3 from spilling into the changed flag and the line
// mark.
void TxTextLine::SetBookmark(int kind) {
    flags = (flags & ~line_flags::kBookmarkMask) |
            ((static_cast<std::uint32_t>(kind) << line_flags::kBookmarkShift) & line_flags::kBookmarkMask);
}

void TxTextLine::SetLineMark(int mark) {
    flags = (flags & ~line_flags::kLineMarkMask) |
            ((static_cast<std::uint32_t>(mark) << line_flags::kLineMarkShift) & line_flags::kLineMarkMask);
}

void TxTextLine::SetScanState(int state) {
    flags = (flags & ~line_flags::kScanStateMask) |
            (static_cast<std::uint32_t>(state & 0x3FF) << line_flags::kScanStateShift);
}

// Frees nothing: a record that owns heap text must go through ReleaseText first, or the pointer is
// lost. Flags of 1 mean capacity 1, which is inline storage, with every other field zero.
void TxTextLine::Clear() {
    heapText = nullptr;
    next = nullptr;
    prev = nullptr;
    rows = 1;
    length = 0;
    flags = 1;
}

void TxTextLine::ReleaseText() {
    // Text in a block has capacity 0 and is not deleted, since the block owns it. Terminator and
    // marks outlive the release.
    if (OwnsHeapText()) delete[] heapText;
    heapText = nullptr;
    length = 0;
    flags = (flags & ~line_flags::kCapacityMask) | 1;
}

void TxTextLine::UseBlockText(char* text, int n) {
    assert(length == 0 && IsInline() && n > 4 && n <= kMaxLineLength);
    heapText = text;
    length = static_cast<std::uint16_t>(n);
    flags &= ~line_flags::kCapacityMask;
}

bool TxTextLine::IsBlank(int n) const {
    // Zero, a negative n or one past the end tests the whole line; an empty line counts as blank.
    if (n <= 0 || n >= length) n = length;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(Text());
    const unsigned char* end = p + n;
    while (p < end) {
        if (*p == ' ' || *p == '\t') {
            // The pair 81 40 is the full-width space of Shift JIS. If n cuts it in half, the lone
            // 81 makes the line not blank.
            ++p;
        } else if (p[0] == 0x81 && p + 1 < end && p[1] == 0x40) {
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

int TxTextLine::GetLengthWithTerminator(bool forceCrLf) const {
    return length + (forceCrLf ? 2 : TerminatorLength());
}

int TxTextLine::GetText(std::string& out) const {
    out.assign(Text(), length);
    return length;
}

int TxTextLine::CopyTextFrom(char* buffer, int offset) const {
    // An offset at or past the end copies nothing and returns zero or a negative count, which
    // CopyWithTerminator raises to 0.
    int count = length - offset;
    if (count <= 0 || offset < 0) return count;
    std::memcpy(buffer, Text() + offset, count);
    return count;
}

int TxTextLine::CopyWithTerminator(char* buffer, int offset, bool forceCrLf) const {
    int written = std::max(0, CopyTextFrom(buffer, offset));
    if (forceCrLf) {
        buffer[written++] = '\r';
        buffer[written++] = '\n';
        return written;
    }
    if (flags & line_flags::kCr) buffer[written++] = '\r';
    if (flags & line_flags::kLf) buffer[written++] = '\n';
    return written;
}

// Callers must ask for at least length bytes, as the whole text is copied over.
void TxTextLine::MoveToStorage(int capacityBytes) {
    if (capacityBytes <= 4) {
        if (IsInline()) return;
        // The inline bytes overlay heapText, so the pointer has to be saved before the copy
        // overwrites it.
        char* old = heapText;
        const bool owned = OwnsHeapText();
        std::memcpy(inlineText, old, length);
        if (owned) delete[] old;
        flags = (flags & ~line_flags::kCapacityMask) | 1;
        return;
    }
    char* buffer = new char[capacityBytes];
    // The copy comes before heapText is set, because setting it would overwrite inline text.
    std::memcpy(buffer, Text(), length);
    if (OwnsHeapText()) delete[] heapText;
    heapText = buffer;
    flags = (flags & ~line_flags::kCapacityMask) | static_cast<std::uint32_t>(capacityBytes / 4);
}

char* TxTextLine::Reserve(int n) {
    // A larger capacity would overflow its 14 bits into the terminator bits.
    assert(n >= 0 && n <= kMaxLineLength);
    if (n > kMaxLineLength) return nullptr;
    // Block text reports capacity 0, so a request above 4 bytes moves it to storage of its own
    // even when its length does not grow.
    if (n > std::max(4, CapacityBytes())) MoveToStorage(RoundUp(n, 4));
    return Text();
}

char* TxTextLine::SetLength(int n) {
    char* text = Reserve(n);
    if (text) length = static_cast<std::uint16_t>(n);
    return text;
}

// The bytes must not lie in this line's own storage, which may be freed or shifted before they are
// copied. Returns how many went in.
int TxTextLine::InsertBytes(int offset, int count, const char* bytes) {
    assert(offset >= 0 && offset <= length);
    offset = std::clamp(offset, 0, static_cast<int>(length));
    // The insertion is cut to the room left: at length 64990 a count of 20 becomes 10.
    if (length + count > kMaxLineLength) count = kMaxLineLength - length;
    if (count <= 0) return count;
    char* text = Reserve(length + count);
    std::memmove(text + offset + count, text + offset, length - offset);
    std::memcpy(text + offset, bytes, count);
    length = static_cast<std::uint16_t>(length + count);
    // Besides setting the changed flag this zeroes the stored scan state, which belonged to the
    // old bytes.
    MarkEdited();
    return count;
}

void TxTextLine::DeleteBytes(int offset, int count, char* copyOut) {
    if (count <= 0) return;
    assert(offset >= 0 && offset + count <= length);
    offset = std::clamp(offset, 0, static_cast<int>(length));
    count = std::min(count, length - offset);
    if (count <= 0) return;
    char* text = Text();
    if (copyOut) std::memcpy(copyOut, text + offset, count);
    // The text only shrinks, so this works in place without Reserve, inside a text block too.
    std::memmove(text + offset, text + offset + count, length - offset - count);
    length = static_cast<std::uint16_t>(length - count);
    MarkEdited();
    Compact();
}

bool TxTextLine::ReplaceBytes(int offset, int newCount, const char* newBytes, int oldCount, char* copyOut) {
    if (newCount <= 0 && oldCount <= 0) return true;
    newCount = std::max(0, newCount);
    assert(offset >= 0 && offset + std::max(0, oldCount) <= length);
    offset = std::clamp(offset, 0, static_cast<int>(length));
    oldCount = std::clamp(oldCount, 0, length - offset);
    int newLength = length - oldCount + newCount;
    // Unlike InsertBytes, a result that is too long is refused whole, before anything is changed.
    if (newLength > kMaxLineLength) return false;
    MarkEdited();
    // Reserves for the longer of old and new text: a move copies the old length, which would
    // overrun a buffer sized for a shorter result.
    char* text = Reserve(std::max(newLength, static_cast<int>(length)));
    if (copyOut) std::memcpy(copyOut, text + offset, oldCount);
    if (newCount != oldCount) {
        std::memmove(text + offset + newCount, text + offset + oldCount, length - offset - oldCount);
    }
    if (newCount > 0) std::memcpy(text + offset, newBytes, newCount);
    length = static_cast<std::uint16_t>(newLength);
    Compact();
    return true;
}

void TxTextLine::Compact() {
    if (IsInline()) return;
    if (length <= 4) {
        // Block text above 4 bytes stays where it is, as its capacity of 0 makes the difference
        // below negative. Heap text moves only when more than 256 bytes are spare, so small edits
        // do not reallocate: capacity 400 with length 140 shrinks to 144.
        MoveToStorage(4);
    } else if (CapacityBytes() - length > 256) {
        MoveToStorage(RoundUp(length, 16));
    }
}

void TxTextLine::DropTrailingLeadByte() {
    const char* text = Text();
    const char* end = text + length;
    const char* last = nullptr;
    // A last byte with a lead value may be the trail of a pair, so only a walk from the start
    // shows whether it stands alone.
    for (const char* p = text; p < end; p = sjis::NextChar(p, end)) last = p;
    if (last && last + 1 == end && sjis::IsLeadByte(static_cast<unsigned char>(*last))) {
        DeleteBytes(length - 1, 1, nullptr);
    }
}

cp932::ConversionReport TxTextLine::ConvertEucToSjis() {
    cp932::ConversionReport report;
    char* text = Text();
    // Source and target are the same buffer, so the result must not outgrow the input. Neither the
    // changed flag nor the scan state is touched.
    length = static_cast<std::uint16_t>(kanji::EucToSjis(text, length, text, report));
    Compact();
    return report;
}

int TxTextLine::NextCharOffset(int offset) const {
    // At or past the end the offset comes back unchanged, so a loop must test against the length
    // itself, as CountChars does.
    if (offset >= length) return offset;
    if (offset < 0) return 0;
    const char* text = Text();
    return offset + static_cast<int>(sjis::CharLength(text + offset, text + length));
}

int TxTextLine::PrevCharOffset(int offset) const {
    if (offset <= 1) return 0;
    offset = std::min(offset, static_cast<int>(length));
    const char* text = Text();
    return static_cast<int>(sjis::PrevChar(text, text + offset) - text);
}

unsigned TxTextLine::GetCharAt(int offset) const {
    if (offset < 0 || offset >= length) return 0;
    const char* text = Text();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text + offset);
    // A pair is returned with its lead byte high: 82 A0 gives 0x82A0. A lead byte without its
    // trail is returned as a single byte.
    if (sjis::CharLength(text + offset, text + length) == 2) return p[0] * 256u + p[1];
    return p[0];
}

int TxTextLine::CountChars(int from, int to) const {
    // Reversed offsets give a negative count. A character that starts before the upper offset
    // counts whole, even if that offset falls inside it.
    if (to < from) return -CountChars(to, from);
    int count = 0;
    for (int offset = from; offset < to && offset < length; offset = NextCharOffset(offset)) ++count;
    return count;
}

void TxTextLine::SetTerminator(LineEnd lineEnd) {
    std::uint32_t bits = (static_cast<std::uint32_t>(lineEnd) << line_flags::kTerminatorShift) &
                         line_flags::kTerminatorMask;
    // Setting the same terminator again must not mark the line changed. A new one does, but keeps
    // the scan state, as the text is the same.
    if ((flags & line_flags::kTerminatorMask) == bits) return;
    flags = (flags & ~line_flags::kTerminatorMask) | bits | line_flags::kChanged;
}

// The links of newLine are overwritten, so it must not be in a list at this point.
void TxTextLine::InsertBefore(TxTextLine* newLine) {
    newLine->prev = prev;
    newLine->next = this;
    if (prev) prev->next = newLine;
    prev = newLine;
}

void TxTextLine::InsertAfter(TxTextLine* newLine) {
    newLine->next = next;
    newLine->prev = this;
    if (next) next->prev = newLine;
    next = newLine;
}

// Joins the neighbours before clearing its own links. The record and its text stay alive for the
// caller to release or insert elsewhere.
void TxTextLine::Unlink() {
    if (prev) prev->next = next;
    if (next) next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

const char* PrevCharPtr(const char* p, const char* bufferStart) {
    return sjis::PrevChar(bufferStart, p);
}
