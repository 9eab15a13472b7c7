// Raw text edits across lines: insert a byte stream with line breaks, delete and copy ranges.
#include "document/EditorDoc.h"

#include "base/Sjis.h"

#include <algorithm>
#include <cassert>

namespace {

// The break at p (CR, LF or CR LF) and its length; kLineEndNone when p holds no break.
LineEnd BreakAt(const char* p, const char* end, int* length) {
    // A CR that is the last byte of the stream counts as a break of its own, since no LF can be
    // seen after it. p must be before end.
    if (*p == '\r') {
        bool pair = p + 1 < end && p[1] == '\n';
        *length = pair ? 2 : 1;
        return pair ? kLineEndCrLf : kLineEndCr;
    }
    if (*p == '\n') {
        *length = 1;
        return kLineEndLf;
    }
    *length = 0;
    return kLineEndNone;
}

// Bytes of a whole number of characters from [p, p + count) that fit in room.
int FittingBytes(const char* p, int count, int room) {
    const char* end = p + count;
    int taken = 0;
    for (const char* q = p; q < end;) {
        int n = static_cast<int>(sjis::CharLength(q, end));
        if (taken + n > room) break;
        taken += n;
        q += n;
    }
    return taken;
}

}  // namespace

// Each break puts a new line before the current one, while the old record keeps the text behind
// the insertion point and ends up last. Inserting x CR LF y at offset 2 of abcd gives abx and ycd,
// with end at offset 1 of the second line. False means that some of the text did not fit.
bool TxEditorDoc::InsertText(const TxFilePos& at, TxFilePos* end, int count, const char* bytes) {
    int lineIndex = std::clamp(at.line, 0, lineCount - 1);
    TxTextLine* current = GetLine(lineIndex);
    assert(at.offset >= 0 && at.offset <= current->length);
    int offset = std::clamp(at.offset, 0, static_cast<int>(current->length));
    const char* p = bytes;
    const char* stop = bytes + std::max(0, count);
    bool cut = false;
    int added = 0;
    bool lastHeadKept = false;
    for (;;) {
        // Breaks can be looked for byte by byte, since CR and LF are never trail bytes in Shift
        // JIS.
        const char* q = p;
        int breakLength = 0;
        LineEnd lineEnd = kLineEndNone;
        while (q < stop && (lineEnd = BreakAt(q, stop, &breakLength)) == kLineEndNone) ++q;
        if (q == stop) break;

        TxTextLine* line = InsertLine(lineIndex);
        current = line->next;
        lastHeadKept = false;
        // Only the first break can find an offset above 0. The head is copied to the new line
        // before it is deleted from the old one.
        if (offset > 0) {
            line->InsertBytes(0, offset, current->Text());
            current->DeleteBytes(0, offset, nullptr);
            if (!line->IsBlank(0)) {
                lastHeadKept = true;
                line->SetLineMark(current->LineMark());
                line->SetBookmark(current->Bookmark());
                // The bookmark moves with a head that is not blank; it is taken off the old record
                // so that it does not appear twice.
                current->SetBookmark(0);
            }
        }
        int segment = static_cast<int>(q - p);
        if (segment > 0 && line->InsertBytes(offset, segment, p) < segment) {
            // A full line may have taken just the first byte of a double-byte character, which
            // must not stay at its end.
            line->DropTrailingLeadByte();
            cut = true;
        }
        line->SetTerminator(lineEnd);
        line->flags |= line_flags::kChanged;
        LayoutLine(lineIndex, line);
        ++added;
        ++lineIndex;
        offset = 0;
        p = q + breakLength;
    }
    current = GetLine(lineIndex);
    int segment = static_cast<int>(stop - p);
    // The last piece goes in front of text already on the line, so it is shortened to the room
    // left before it is inserted.
    if (segment > kMaxLineLength - current->length) {
        segment = FittingBytes(p, segment, kMaxLineLength - current->length);
        cut = true;
    }
    if (segment > 0) current->InsertBytes(offset, segment, p);
    if (segment > 0 || added > 0) LayoutLine(lineIndex, current);
    if (added > 0) OnLinesChanged(lastHeadKept ? at.line + 1 : at.line, added);
    end->line = lineIndex;
    end->offset = offset + std::max(0, segment);
    return !cut;
}

// Joins the head of the first line to the rest of the last one, whose record survives. from must
// not lie after to. A false result leaves the text untouched, because the checks come before the
// first removal.
bool TxEditorDoc::DeleteText(const TxFilePos& from, const TxFilePos& to) {
    assert(!(to < from));
    if (from.line == to.line) {
        TxTextLine* line = GetLine(from.line);
        if (line && from.offset < to.offset) {
            line->DeleteBytes(from.offset, to.offset - from.offset, nullptr);
            LayoutLine(from.line, line);
        }
        return true;
    }
    TxTextLine* last = GetLine(to.line);
    TxTextLine* first = GetLine(from.line);
    if (!first || !last) return false;
    // The joined line's length: a head of 10 bytes and a last line of 30 cut at 5 give 35.
    if (last->length + from.offset - to.offset > kMaxLineLength) return false;
    for (int i = from.line + 1; i < to.line; ++i) RemoveLine(from.line + 1);
    first = GetLine(from.line);
    last = first->next;
    last->DeleteBytes(0, to.offset, nullptr);
    bool headKept = false;
    if (from.offset > 0) {
        last->InsertBytes(0, from.offset, first->Text());
        if (!first->IsBlank(from.offset)) {
            headKept = true;
            last->SetLineMark(first->LineMark());
            last->SetBookmark(first->Bookmark());
        }
    }
    // With the first record gone, the joined line takes over the index from.line.
    RemoveLine(from.line);
    if (from.offset > 0 || to.offset > 0) LayoutLine(from.line, GetLine(from.line));
    OnLinesChanged(headKept ? from.line + 1 : from.line, from.line - to.line);
    return true;
}

// The text is copied before the deletion and emptied again when that is refused, so the caller
// never holds text that is still in the document.
bool TxEditorDoc::CutRange(const TxFilePos& from, const TxFilePos& to, std::string& text) {
    text = GetRangeText(from, to);
    if (DeleteText(from, to)) return true;
    text.clear();
    return false;
}

// Does nothing here. InsertText passes the number of lines added, DeleteText a negative number.
void TxEditorDoc::OnLinesChanged(int firstLine, int lineDelta) {}

bool TxEditorDoc::IsCharPosition(const TxFilePos& pos) {
    TxTextLine* line = pos.line >= 0 && pos.line < lineCount ? GetLine(pos.line) : nullptr;
    return line && pos.offset >= 0 && pos.offset <= line->length &&
           sjis::IsCharBoundary(line->Text(), line->length, pos.offset);
}

// The result is signed: negative when b comes before a. From offset 1 of ab CR LF to offset 1 of
// the next line it is 4 - 1 + 1 = 4.
int TxEditorDoc::GetRangeLength(const TxFilePos& a, const TxFilePos& b, bool forceCrLf) {
    if (a.line == b.line) return b.offset - a.offset;
    if (b < a) return -GetRangeLength(b, a, forceCrLf);
    TxTextLine* line = GetLine(a.line);
    int total = line->GetLengthWithTerminator(forceCrLf) - a.offset;
    for (int i = a.line + 1; i < b.line; ++i) {
        line = line->next;
        total += line->GetLengthWithTerminator(forceCrLf);
    }
    return total + b.offset;
}

// Swaps the ends if needed and returns the bytes written. The buffer must hold the absolute value
// of GetRangeLength for the same forceCrLf; no NUL is added.
int TxEditorDoc::CopyRange(const TxFilePos& a, const TxFilePos& b, char* buffer, bool forceCrLf) {
    if (a == b) return 0;
    if (b < a) return CopyRange(b, a, buffer, forceCrLf);
    TxTextLine* line = GetLine(a.line);
    if (a.line == b.line) {
        std::copy(line->Text() + a.offset, line->Text() + b.offset, buffer);
        return b.offset - a.offset;
    }
    int written = line->CopyWithTerminator(buffer, a.offset, forceCrLf);
    for (int i = a.line + 1; i < b.line; ++i) {
        line = line->next;
        written += line->CopyWithTerminator(buffer + written, 0, forceCrLf);
    }
    line = line->next;
    std::copy(line->Text(), line->Text() + b.offset, buffer + written);
    return written + b.offset;
}

std::string TxEditorDoc::GetRangeText(const TxFilePos& a, const TxFilePos& b, bool forceCrLf) {
    // GetRangeLength is negative for a range given backwards, while CopyRange turns the ends round
    // itself.
    std::string text(std::abs(GetRangeLength(a, b, forceCrLf)), '\0');
    if (!text.empty()) text.resize(CopyRange(a, b, &text[0], forceCrLf));
    return text;
}
