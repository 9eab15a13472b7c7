/*
 * Collects edits to tags, entities and element names in Prepare, then applies them in Execute from
 * the last to the first, so that positions of edits not yet applied stay valid. Prepare must
 * therefore run first, and the edit list must be in text order. Token kinds, the tag pair and the
 * rectangle each fill that list in their own way but share the same application loop. Redo and
 * Undo do not use the list: they replay the changes recorded while executing and then set the hint
 * again.
 */
#include "document/commands/HtmlCommand.h"

#include "document/EditorDoc.h"
#include "document/HtmlEntities.h"
#include "document/HtmlTags.h"
#include "base/Sjis.h"

#include <algorithm>

using namespace html_command;

namespace {

// Steps over both bytes of a double-byte character, because a Shift-JIS trail byte can have the
// value of an ASCII letter and changing it would turn the character into another. The length never
// changes.
std::string Recased(const std::string& text, bool upper) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (sjis::IsLeadByte(c) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

TxTokenPredicate PredicateOf(int kind) {
    switch (kind) {
    case kCharsToEntities:
    case kTextToHtml:
        return IsIllegalCharToken;
    case kEntitiesToChars:
        return IsEntityToken;
    case kHtmlToText:
        return IsMarkupOrEntityToken;
    case kUpperCaseNames:
    case kLowerCaseNames:
        return IsNameToken;
    default:
        return IsInTagState;
    }
}

}  // namespace

TxEditorHtmlCommand::TxEditorHtmlCommand(int word, const TxFilePos& a, const TxFilePos& b, int direction,
                                         int htmlKind)
    : TxEditorMultiCommand(a, b, direction), conversionWord(word), htmlKind(htmlKind) {
    kind = static_cast<std::uint8_t>(word & 0xFF);
}

// The range is not known yet: start and the ends are filled in by CollectRectangleTags, from the
// rows the rectangle really meets.
TxEditorHtmlCommand::TxEditorHtmlCommand(const TxRect& rect, int direction, int htmlKind)
    : conversionWord(kDeleteTagsInRectangle), htmlKind(htmlKind), rectangle(NormalizeRect(rect)) {
    kind = kDeleteTagsInRectangle;
    caretAtStart = direction < 0;
}

// First turns each display row of the rectangle into a byte span of its line, then scans the lines
// from the first span to the last for tags and keeps those that overlap a span.
void TxEditorHtmlCommand::CollectRectangleTags(TxEditorDoc* doc) {
    struct RowSpan {
        TxFilePos from;
        TxFilePos to;
    };
    std::vector<RowSpan> spans;
    const int lastRow = std::min(rectangle.bottom, doc->RowCount() - 1);
    for (int row = std::max(0, rectangle.top); row <= lastRow; ++row) {
        int inLine = 0;
        const int index = doc->RowToLine(row, &inLine);
        TxTextLine* line = index >= 0 ? doc->GetLine(index) : nullptr;
        if (!line) continue;
        int length = 0;
        const char* text = doc->GetRowText(line, inLine, &length);
        // Copies, because ColumnRangeToBytes gets pointers to the columns and the rectangle's own
        // values are needed again for the next row.
        int left = rectangle.left, right = rectangle.right, from = 0, to = 0;
        if (!doc->ColumnRangeToBytes(text, text + length, &left, &right, &from, &to)) continue;
        // A wrapped row starts inside its line, so its offset is added to the span: a row starting
        // at byte 80 with from 5 gives offset 85.
        const int rowStart = static_cast<int>(text - line->Text());
        spans.push_back({TxFilePos{index, rowStart + from}, TxFilePos{index, rowStart + to}});
    }
    if (spans.empty()) return;
    start = spans.front().from;
    selectionEnd = oldEnd = newEnd = spans.back().to;
    TxTokenRangeIterator tags(doc, IsInTagState);
    tags.Start(start.line, selectionEnd.line);
    TxTextRange tag;
    while (tags.Next(&tag)) {
        for (const RowSpan& span : spans) {
            // Ends are exclusive, so a tag ending at 8 does not meet a span starting at 8. The
            // break records a tag once even when it crosses several rows.
            if (tag.start < span.to && span.from < tag.end) {
                AddEdit(tag.start, tag.end, kDelete);
                break;
            }
        }
    }
}

// Drops empty ranges and joins a deletion to the previous one when they touch or overlap: 3 to 8
// followed by 8 to 12 becomes 3 to 12. Callers must add in text order, since only the last edit is
// compared.
void TxEditorHtmlCommand::AddEdit(const TxFilePos& from, const TxFilePos& to, Action action, const std::string& text) {
    if (!(from < to)) return;
    if (action == kDelete && !edits.empty() && edits.back().action == kDelete && !(edits.back().end < from)) {
        edits.back().end = std::max(edits.back().end, to);
        return;
    }
    edits.push_back(Edit{from, to, action, text});
}

void TxEditorHtmlCommand::CollectTokenEdits(TxEditorDoc* doc) {
    const bool empty = start == selectionEnd;
    TxTokenRangeIterator ranges(doc, PredicateOf(kind));
    ranges.Start(start.line, selectionEnd.line);
    TxTextRange range;
    while (ranges.Next(&range)) {
        // Tokens are taken whole, even if the selection covers only part of them. With an empty
        // selection at 5, a token from 5 to 9 is taken and one from 1 to 5 is not; with a
        // selection from 2 to 5, a token starting at 5 ends the loop.
        if (!(start < range.end)) continue;
        if (empty ? selectionEnd < range.start : !(range.start < selectionEnd)) break;
        // Ranges across lines are recorded as deletions before the kind is looked at, because the
        // code below reads its text from a single line.
        if (range.start.line != range.end.line) {
            AddEdit(range.start, range.end, kDelete);
            continue;
        }
        TxTextLine* line = doc->GetLine(range.start.line);
        std::string text(line->Text() + range.start.offset, range.end.offset - range.start.offset);
        switch (kind) {
        case kUpperCaseNames:
        case kLowerCaseNames:
            // A name already in the wanted case gives no edit, so a command that finds nothing
            // else to change stays empty and Execute returns 0.
            if (Recased(text, kind == kUpperCaseNames) != text) {
                AddEdit(range.start, range.end, kind == kUpperCaseNames ? kUpper : kLower);
            }
            break;
        case kCharsToEntities:
        case kTextToHtml: {
            // A character the table has no entity for stays as it is.
            std::string entity = html_entity::EntityForText(text, conversionWord);
            if (!entity.empty()) AddEdit(range.start, range.end, kReplace, entity);
            break;
        }
        case kDeleteTags:
            AddEdit(range.start, range.end, kDelete);
            break;
        // Reached by entity decoding and by HTML to text. A range with a tag name is deleted, one
        // whose first non-blank byte is an ampersand is decoded, and the rest is deleted.
        default: {
            if (GetTagName(doc, range, htmlKind, nullptr) != 0) {
                AddEdit(range.start, range.end, kDelete);
                break;
            }
            TxFilePos from = range.start;
            std::size_t skip = text.find_first_not_of(" \t");
            if (skip == std::string::npos) skip = text.size();
            // Blanks before an entity are kept: with two of them in a range starting at 10, the
            // replacement starts at 12.
            from.offset += static_cast<int>(skip);
            if (skip < text.size() && text[skip] == '&') {
                // An entity the table does not hold stays as written.
                std::string decoded;
                if (html_entity::DecodeEntity(text.substr(skip), conversionWord, &decoded)) AddEdit(from, range.end, kReplace, decoded);
            } else {
                AddEdit(range.start, range.end, kDelete);
            }
            break;
        }
        }
    }
}

void TxEditorHtmlCommand::Prepare(TxEditorDoc* doc) {
    // Keeps the end of the user's selection, as oldEnd may be widened below to take in an edit
    // that reaches past it.
    selectionEnd = oldEnd;
    edits.clear();
    if (kind == kDeleteTagPair) {
        TxTextRange tag;
        TxTextRange partner;
        int side = 0;
        // Only a tag at the position: between tags there is nothing to delete.
        int found = FindEnclosingTag(doc, start, &tag) ? FindTagAndPartner(doc, start, &tag, &partner, htmlKind, &side) : 0;
        // A negative side puts the partner first, which keeps the list in text order as Execute
        // needs.
        if (found == 2 && side < 0) {
            partnerBefore = true;
            AddEdit(partner.start, partner.end, kDelete);
            AddEdit(tag.start, tag.end, kDelete);
        } else if (found) {
            AddEdit(tag.start, tag.end, kDelete);
            if (found == 2) AddEdit(partner.start, partner.end, kDelete);
        }
    } else if (kind == kDeleteTagsInRectangle) {
        CollectRectangleTags(doc);
    } else {
        CollectTokenEdits(doc);
    }
    if (edits.empty()) return;
    // Tokens may stick out of the selection at either end, so the range grows to cover every edit.
    start = std::min(start, edits.front().start);
    oldEnd = std::max(selectionEnd, edits.back().end);
    newEnd = oldEnd;
}

// Carries a copy of the end position through all the edits, so that it finally marks the same
// place in the changed text.
int TxEditorHtmlCommand::Execute(TxEditorDoc* doc) {
    if (edits.empty()) return 0;
    TxWaitCursorScope wait(doc, IsLong(2500));
    TxFilePos end = kind == kDeleteTagPair ? oldEnd : selectionEnd;
    int laidOut = -1;
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        const Edit& edit = *it;
        std::string replacement;
        if (edit.start.line == edit.end.line) {
            TxTextLine* line = doc->GetLine(edit.start.line);
            if (!line) continue;
            const int oldCount = edit.end.offset - edit.start.offset;
            const std::string old(line->Text() + edit.start.offset, oldCount);
            if (edit.action == kUpper || edit.action == kLower) replacement = Recased(old, edit.action == kUpper);
            else if (edit.action == kReplace) replacement = edit.text;
            // Layout of a line waits until the loop moves on to another one, so several edits in
            // one line cost a single layout.
            if (laidOut >= 0 && laidOut != edit.start.line) doc->LayoutLine(laidOut, nullptr);
            laidOut = edit.start.line;
            if (!ReplaceInLine(doc, edit.start.line, edit.start.offset, oldCount, replacement)) continue;
            const int delta = static_cast<int>(replacement.size()) - oldCount;
            // An end at or behind the edit moves by the change in length: replacing bytes 5 to 8
            // with one byte moves an end at 20 to 18. An end inside the edit falls back to its
            // start.
            if (end.line == edit.start.line && !(end < edit.end)) end.offset += delta;
            else if (end.line == edit.start.line && edit.start < end) end.offset = edit.start.offset;
        } else {
            // The pending line lies at or below this deletion, so it must be laid out before its
            // index shifts.
            if (laidOut >= 0) doc->LayoutLine(laidOut, nullptr);
            laidOut = -1;
            std::string removed = doc->GetRangeText(edit.start, edit.end);
            if (TxLineChange* change = AddLineChange(edit.start.line, edit.start.offset)) change->oldText = removed;
            CountChange(static_cast<int>(removed.size()), 0);
            flags |= command_flags::kSpansLines;
            doc->DeleteText(edit.start, edit.end);
            if (!(end < edit.end)) {
                if (end.line == edit.end.line) end = TxFilePos{edit.start.line, edit.start.offset + end.offset - edit.end.offset};
                else end.line -= edit.end.line - edit.start.line;
            } else if (edit.start < end) {
                end = edit.start;
            }
        }
    }
    if (laidOut >= 0) doc->LayoutLine(laidOut, nullptr);
    if (!ExecuteResult()) return 0;
    newEnd = std::max(end, start);
    for (int index = start.line; index <= newEnd.line; ++index) {
        if (TxTextLine* line = doc->GetLine(index)) line->SetScanState(0);
    }
    JoinSplitCrLfPairs(doc);
    SetHint(doc, newEnd);
    return ExecuteResult();
}

// For a tag pair the caret returns to the tag the command was called on: the later position if the
// partner came first, otherwise the start. The other kinds select the range again.
void TxEditorHtmlCommand::SetHint(TxEditorDoc* doc, const TxFilePos& end) {
    if (kind == kDeleteTagPair) {
        doc->SetCaretHint(partnerBefore ? end : start);
    } else {
        doc->SetSelectionHint(start, end, false, caretAtStart ? 1 : 0);
    }
}

void TxEditorHtmlCommand::Redo(TxEditorDoc* doc) {
    ReplayForward(doc);
    SetHint(doc, newEnd);
}

void TxEditorHtmlCommand::Undo(TxEditorDoc* doc) {
    ReplayBackward(doc);
    SetHint(doc, oldEnd);
}
