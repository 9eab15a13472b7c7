// Stepping positions by characters, words, blanks and byte counts, and finding word and blank spans.
#include "document/EditorDoc.h"

#include "settings/OptionVariables.h"
#include "document/DocLanguage.h"
#include "document/CharClassTable.h"
#include "document/WordClass.h"

#include "base/Sjis.h"

#include <algorithm>

namespace {

using word_class::IsBlankByte;
using word_class::IsFullWidthAlnum;
using word_class::IsSingleByteWordChar;
using word_class::IsStem;
using word_class::IsTail;

// One line's characters, stepped with the line's own rules.
struct LineChars {
    TxTextLine* line;
    int Length() const { return line->length; }
    unsigned char Byte(int offset) const { return static_cast<unsigned char>(line->Text()[offset]); }
    // A character is single-byte when the line's own stepping puts the next one a single byte
    // further on. The class tests below rely on this so that the first byte of a longer character
    // is not judged alone.
    bool IsSingle(int offset) const { return line->NextCharOffset(offset) == offset + 1; }
    unsigned Code(int offset) const { return line->GetCharAt(offset); }
    int Next(int offset) const { return line->NextCharOffset(offset); }
    int Prev(int offset) const { return line->PrevCharOffset(offset); }

    bool IsWordByteAt(int offset) const { return IsSingle(offset) && IsSingleByteWordChar(Byte(offset)); }
    bool IsBlankAt(int offset) const { return IsSingle(offset) && IsBlankByte(Byte(offset)); }
    // ASCII punctuation and other single bytes that are neither blank, lead byte nor word character.
    bool IsPunctAt(int offset) const {
        unsigned char c = Byte(offset);
        return IsSingle(offset) && !IsBlankByte(c) && !sjis::IsLeadByte(c) && !IsSingleByteWordChar(c);
    }

    // Returns the first offset whose character fails the test, or the line's length. The test is
    // called only below Length(), so it may read the byte at its offset.
    template <class Test>
    int Forward(int offset, Test test) const {
        while (offset < Length() && test(offset)) offset = Next(offset);
        return offset;
    }
    // Tests the character before the offset, not the one at it, so a caller standing on a
    // character has to classify that one itself first.
    template <class Test>
    int Back(int offset, Test test) const {
        while (offset > 0 && test(Prev(offset))) offset = Prev(offset);
        return offset;
    }
};

}  // namespace

// The end of a line is a position of its own, so crossing a line break costs one step: in a line
// "ab", offset 1 goes to 2, and the next call goes to offset 0 of the following line. At the
// document's end pos is left alone.
bool TxEditorDoc::NextCharPos(TxFilePos* pos) {
    TxTextLine* line = GetLine(pos->line);
    if (!line) return false;
    if (pos->offset < line->length) {
        pos->offset = line->NextCharOffset(pos->offset);
        return true;
    }
    if (!line->next) return false;
    ++pos->line;
    pos->offset = 0;
    return true;
}

bool TxEditorDoc::PrevCharPos(TxFilePos* pos) {
    TxTextLine* line = GetLine(pos->line);
    if (!line) return false;
    if (pos->offset > 0) {
        pos->offset = line->PrevCharOffset(pos->offset);
        return true;
    }
    if (!line->prev) return false;
    --pos->line;
    // Lands behind the previous line's last character, the mirror image of the step NextCharPos
    // takes over the break.
    pos->offset = line->prev->length;
    return true;
}

bool TxEditorDoc::NextWordPos(TxFilePos* pos, bool stopAtWordEnd) {
    TxTextLine* line = GetLine(pos->line);
    if (!line) return false;
    // The walk works on a copy, so pos keeps its value on the false returns.
    TxFilePos at = *pos;
    bool crossed = false;
    if (at.offset >= line->length) {
        if (!line->next) return false;
        line = line->next;
        ++at.line;
        at.offset = 0;
        crossed = true;
    }
    LineChars chars{line};
    int start = at.offset;
    int b = start;
    if (b < chars.Length()) {
        unsigned char c = chars.Byte(b);
        if (chars.IsWordByteAt(b)) {
            b = chars.Forward(b, [&](int o) { return chars.IsWordByteAt(o); });
        } else if (c >= 0x80) {
            if (!g_optDblClickJapaneseWords) {
                b = chars.Next(b);
            } else if (IsFullWidthAlnum(chars.Code(b))) {
                b = chars.Forward(b, [&](int o) { return IsFullWidthAlnum(chars.Code(o)); });
            } else {
                // A stem run and the tail run behind it count as one word. Starting inside a tail,
                // the first scan moves nothing and only the tail is passed.
                b = chars.Forward(b, [&](int o) { return IsStem(chars.Code(o)); });
                b = chars.Forward(b, [&](int o) { return IsTail(chars.Code(o)); });
            }
        } else {
            b = chars.Forward(b, [&](int o) { return chars.IsPunctAt(o); });
        }
        // Passing the blanks puts the step at the next word's start: in "ab  cd" offset 0 goes to
        // 4. With stopAtWordEnd it stops at 2, and blanks are passed only when the step began on
        // them, so offset 2 then goes to 4.
        if (!stopAtWordEnd || b == start) b = chars.Forward(b, [&](int o) { return chars.IsBlankAt(o); });
        // A character that fits none of the runs would leave the position where it was, so it is
        // passed by itself to keep callers moving. After a line change the move to the new line is
        // already progress.
        if (b == start && !crossed) b = chars.Next(b);
    }
    at.offset = b;
    *pos = at;
    return true;
}

bool TxEditorDoc::PrevWordPos(TxFilePos* pos, bool stopAtWordEnd) {
    TxTextLine* line = GetLine(pos->line);
    if (!line) return false;
    TxFilePos at = *pos;
    if (at.offset <= 0) {
        if (!line->prev) return false;
        line = line->prev;
        --at.line;
        at.offset = line->length;
    }
    LineChars chars{line};
    int b = std::min(at.offset, chars.Length());
    if (b > 0) {
        b = chars.Prev(b);
        bool skipped = false;
        // The scan stops at offset 0 even if a blank stands there, so a line's leading blanks end
        // the step at the line's start rather than on the line above.
        while (b > 0 && chars.IsBlankAt(b)) {
            b = chars.Prev(b);
            skipped = true;
        }
        // Having passed blanks, the step ends just behind the word before them: in "ab  cd" offset
        // 4 walks back to 'b' at 1, then forward to 2. If the blanks reach the line's start, b
        // stays at 0.
        if (stopAtWordEnd && skipped) {
            if (!chars.IsBlankAt(b)) b = chars.Next(b);
        } else if (chars.IsWordByteAt(b)) {
            b = chars.Back(b, [&](int o) { return chars.IsWordByteAt(o); });
        } else if (chars.IsPunctAt(b)) {
            b = chars.Back(b, [&](int o) { return chars.IsPunctAt(o); });
        } else if (chars.Byte(b) >= 0x80 && g_optDblClickJapaneseWords) {
            unsigned code = chars.Code(b);
            if (IsFullWidthAlnum(code)) {
                b = chars.Back(b, [&](int o) { return IsFullWidthAlnum(chars.Code(o)); });
            } else if (IsTail(code)) {
                // Going back from a tail takes the stem before it along, so the step stops at the
                // start of the same stem-and-tail word that NextWordPos passes as a unit.
                b = chars.Back(b, [&](int o) { return IsTail(chars.Code(o)); });
                b = chars.Back(b, [&](int o) { return IsStem(chars.Code(o)); });
            } else if (IsStem(code)) {
                b = chars.Back(b, [&](int o) { return IsStem(chars.Code(o)); });
            }
        }
    }
    at.offset = b;
    *pos = at;
    return true;
}

// Moves by bytes of text with line terminators counted in, and may cross any number of lines
// either way. pos is written only on success.
bool TxEditorDoc::OffsetPosition(TxFilePos* pos, int byteCount) {
    TxTextLine* line = GetLine(pos->line);
    if (!line) return false;
    int index = pos->line;
    int c = pos->offset + byteCount;
    while (c > line->length) {
        if (!line->next) return false;
        c -= line->GetLengthWithTerminator(false);
        line = line->next;
        ++index;
    }
    // This also catches a forward move that overshot. With "abc" and a two-byte terminator, c = 4
    // becomes -1 in the loop above, comes back to 4 here, and is then refused because it lies
    // between the terminator's bytes.
    while (c < 0) {
        if (!line->prev) return false;
        line = line->prev;
        --index;
        c += line->GetLengthWithTerminator(false);
    }
    // A count that ends inside a CR LF terminator names no position.
    if (c > line->length) return false;
    pos->line = index;
    pos->offset = c;
    return true;
}

int TxEditorDoc::GetBlankSpan(const TxFilePos& pos, int* start, int* end) {
    TxTextLine* line = GetLine(pos.line);
    if (!line) {
        *start = *end = pos.offset;
        return 0;
    }
    LineChars chars{line};
    // IsBlankAt accepts single-byte characters only, so the two-byte character 0x8140 has to be
    // named separately to count as blank.
    auto blank = [&](int o) { return chars.IsBlankAt(o) || chars.Code(o) == 0x8140; };
    // Both scans start from the same offset, so a position amid blanks gets those on either side:
    // in "a   b" offset 2 gives the span 1 to 4 and the result 3.
    int from = std::min(pos.offset, chars.Length());
    *end = chars.Forward(from, blank);
    *start = chars.Back(from, blank);
    return *end - *start;
}

// Finds the word around pos. The span starts out empty at pos.offset, and a character that belongs
// to no word leaves it so, which makes the result false.
bool TxEditorDoc::GetWordSpan(const TxFilePos& pos, int* start, int* end, int japanese, bool languageChars) {
    TxTextLine* line = GetLine(pos.line);
    *start = *end = pos.offset;
    if (!line || pos.offset < 0 || pos.offset >= line->length) return false;
    LineChars chars{line};
    int at = pos.offset;
    unsigned char c = chars.Byte(at);
    if (IsWordChar(c, languageChars)) {
        auto word = [&](int o) { return IsWordChar(chars.Byte(o), languageChars); };
        *end = chars.Forward(at, word);
        *start = chars.Back(at, word);
        // A '$' directly before a word made up entirely of hexadecimal digits joins the span: in
        // "$1F" offset 1 gives 0 to 3, while in "$xyz" the span stays 1 to 4.
        if (*start > 0 && chars.Byte(chars.Prev(*start)) == '$' && chars.IsSingle(chars.Prev(*start))) {
            bool hex = true;
            for (int o = *start; o < *end; ++o) {
                if (!(CharClassTable[chars.Byte(o)] & (char_class::kDigit | char_class::kHexLetter))) hex = false;
            }
            if (hex) *start = chars.Prev(*start);
        }
    } else if (c >= 0x80) {
        // -1 leaves the choice to the user's option; any other value overrides it, with 0 meaning
        // off.
        bool on = japanese == -1 ? g_optDblClickJapaneseWords != 0 : japanese != 0;
        if (!on) return false;
        unsigned code = chars.Code(at);
        auto alnum = [&](int o) { return IsFullWidthAlnum(chars.Code(o)); };
        // From a tail the span grows back over the tail and then the stem; from a stem it grows
        // forward over both. Either half of a word therefore gives the same span.
        auto stem = [&](int o) { return IsStem(chars.Code(o)); };
        auto tail = [&](int o) { return IsTail(chars.Code(o)); };
        if (IsFullWidthAlnum(code)) {
            *start = chars.Back(at, alnum);
            *end = chars.Forward(at, alnum);
        } else if (IsTail(code)) {
            *start = chars.Back(chars.Back(at, tail), stem);
            *end = chars.Forward(at, tail);
        } else if (IsStem(code)) {
            *start = chars.Back(at, stem);
            *end = chars.Forward(chars.Forward(at, stem), tail);
        }
    }
    return *start < *end;
}

// The language's extra characters can only widen the set. After them a scanner's answer is final,
// even when it is no; the general table decides only when there is no scanner.
bool TxEditorDoc::IsWordChar(int byte, bool languageChars) const {
    unsigned char c = static_cast<unsigned char>(byte);
    if (languageChars && boundLanguage && boundLanguage->IsExtraWordChar(c)) return true;
    if (boundLanguage && boundLanguage->HasScanner()) return boundLanguage->ScannerIsWordChar(c);
    return word_class::IsSingleByteWordChar(c);
}
