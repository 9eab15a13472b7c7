// Replace-all: a walk over the lines of the range without wrap-around, each searched as it was
// before the replacements (from a copy of it), each match replaced and recorded as a line change
// as soon as it is found; the range end follows the replacements.
#include "document/commands/MultiReplaceCommand.h"

#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "document/commands/OriginalLines.h"
#include "language/LineRegex.h"

using namespace search_result;

TxReplaceAllResult g_replaceAllResult;

namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

TxEditorMultiReplaceCommand::TxEditorMultiReplaceCommand(const TxFilePos& a, const TxFilePos& b,
                                                         const std::string& find, const std::string& replacement,
                                                         int caseSensitive, int searchMode, std::uint32_t fuzzyFlags)
    : TxEditorMultiCommand(a, b, 1),
      find(find),
      replacement(replacement),
      caseSensitive(caseSensitive),
      searchMode(searchMode),
      fuzzyFlags(fuzzyFlags) {}

// Layout of a line edited in place is put off until a replacement lands on another line, so many
// matches on one line cost one layout. Finish handles the last such line.
void TxEditorMultiReplaceCommand::NoteChangedLine(TxEditorDoc* doc, int line, bool inPlace) {
    if (lastChangedLine >= 0 && lastChangedLine != line) {
        if (layoutPending) doc->LayoutLine(lastChangedLine, nullptr);
        ClearScanStatesBetween(doc, lastChangedLine, line);
        layoutPending = false;
    }
    lastChangedLine = line;
    layoutPending = layoutPending || inPlace;
}

// A match within one line whose replacement has no line break is edited in place; anything else
// goes through the document's delete and insert. Both paths keep newEnd on the moved end of the
// range and report in *next where the new text ends.
bool TxEditorMultiReplaceCommand::ReplaceMatch(TxEditorDoc* doc, const TxFilePos& at, const TxFilePos& matchEnd,
                                               const std::string& matched, const std::string& text,
                                               TxFilePos* next) {
    const int matchedLength = static_cast<int>(matched.size());
    const int textLength = static_cast<int>(text.size());
    if (matchEnd.line != at.line || HasLineBreak(text)) {
        // This has to come before the deletion, while the number of the previously changed line
        // still fits the document.
        NoteChangedLine(doc, at.line, false);
        if (!doc->DeleteText(at, matchEnd)) return false;
        TxFilePos end;
        if (!doc->InsertText(at, &end, textLength, text.data())) {
            // When the insertion fails, whatever lies between the start and end is removed and the
            // matched text is put back, so the document is as before the match.
            doc->DeleteText(at, end);
            doc->InsertText(at, &end, matchedLength, matched.data());
            return false;
        }
        // From now on Apply replays every change of this command by delete and insert, including
        // those made in place.
        flags |= command_flags::kSpansLines;
        if (TxLineChange* change = AddLineChange(at.line, at.offset)) {
            change->oldText = matched;
            change->newText = text;
        }
        CountChange(matchedLength, textLength);
        // A later match must not extend a change made by delete and insert, so the pointer is
        // dropped.
        lastChange = nullptr;
        lastChangedLine = end.line;
        layoutPending = false;
        int lineDelta = (end.line - at.line) - (matchEnd.line - at.line);
        if (newEnd.line == matchEnd.line) newEnd.offset += end.offset - matchEnd.offset;
        newEnd.line += lineDelta;
        *next = end;
        return true;
    }
    TxTextLine* line = doc->GetLine(at.line);
    // Refused before the line or the records are touched, so there is nothing to restore.
    if (line->length - matchedLength + textLength > kMaxLineLength) return false;
    NoteChangedLine(doc, at.line, true);
    // A match that begins right where the previous new text ends extends that change. After a
    // change at column 3 with 2 new bytes, a match at 5 joins it, which saves entries against
    // kMaxChanges.
    bool joins = lastChange && lastChange->line == at.line &&
                 lastChange->column + static_cast<int>(lastChange->newText.size()) == at.offset;
    if (joins) {
        lastChange->oldText += matched;
        lastChange->newText += text;
    } else if ((lastChange = AddLineChange(at.line, at.offset))) {
        lastChange->oldText = matched;
        lastChange->newText = text;
    }
    // Giving up the undo data frees the changes, so a pointer into them must not survive.
    if (!(flags & command_flags::kUndoable)) lastChange = nullptr;
    line->ReplaceBytes(at.offset, textLength, text.data(), matchedLength, nullptr);
    CountChange(matchedLength, textLength);
    if (newEnd.line == at.line) newEnd.offset += textLength - matchedLength;
    *next = TxFilePos{at.line, at.offset + textLength};
    return true;
}

int TxEditorMultiReplaceCommand::Execute(TxEditorDoc* doc) {
    g_replaceAllResult = TxReplaceAllResult{};
    if (find.empty()) return 0;
    const bool regex = search_mode::IsRegex(searchMode);
    TxLineRegex pattern;
    TxRegex literal;
    if (regex) {
        RegexFlags compileFlags = MakeRegexFlags(searchMode, caseSensitive != 0) | fuzzyFlags | regex_flags::kMultiLine;
        if (!pattern.Compile(find.c_str(), compileFlags, 0)) {
            g_replaceAllResult.status = kBadRegex;
            return 0;
        }
    } else {
        literal.CompileLiteralPattern(find.c_str(), MakeLiteralFlags(searchMode, caseSensitive != 0, fuzzyFlags), 0);
    }
    TxWaitCursorScope wait(doc, true);
    TxOriginalLines original;
    std::string expanded;
    int from = start.offset;
    // Line numbers and oldEnd stay those of the document before any replacement; only newEnd
    // follows the changes. The start offset applies to the first line alone.
    for (int line = start.line; line <= oldEnd.line && g_replaceAllResult.status == 0; ++line, from = 0) {
        // Searching the copy keeps new text from being searched again, so replacing "a" by "aa"
        // comes to an end.
        const TxLineText text = original.Copy(doc, line);
        bool afterEmptyMatch = false;
        bool tookLineBreak = false;
        while (!tookLineBreak && g_replaceAllResult.status == 0) {
            // The flag tells the pattern that the search resumes where an empty match ended, as
            // from has not moved in that case.
            const char* found = regex ? pattern.SearchLineAfter(text, from, afterEmptyMatch)
                                      : literal.Search(text.text, text.length, from);
            if (!found) break;
            const int offset = static_cast<int>(found - text.text);
            const int length = regex ? pattern.MatchLength() : literal.MatchLength();
            // A match that takes the line break ends at the start of the next line.
            const TxFilePos matchEnd = offset + length <= text.length ? TxFilePos{line, offset + length}
                                                                      : TxFilePos{line + 1, 0};
            // Matches come in document order, so the first one that ends past the range ends the
            // whole walk, not just this line.
            if (oldEnd < matchEnd) return Finish(doc);
            if (regex) pattern.ExpandReplacement(replacement, expanded, doc->GetNewlineString());
            const std::string& replacementText = regex ? expanded : replacement;
            // The match was found in original positions, which must be translated before the
            // changed document is read or edited.
            const TxFilePos at = original.Now(TxFilePos{line, offset}), end = original.Now(matchEnd);
            const std::string matched = doc->GetRangeText(at, end);
            TxFilePos next = end;
            // Text that already equals its replacement is left alone, so it creates no change and
            // cannot fail on length. On a refused replacement the earlier ones stay, and Finish
            // completes them.
            if (matched != replacementText && !ReplaceMatch(doc, at, end, matched, replacementText, &next)) {
                g_replaceAllResult.status = kLineTooLong;
                break;
            }
            // A match equal to its replacement, or an empty one, counts as found like any other.
            ++g_replaceAllResult.count;
            // Recorded for unchanged matches too, before the next translation, because Now
            // measures from the last recorded end.
            original.Replaced(matchEnd, next);
            // Such a match used up this line's break, so the inner loop stops and the search
            // continues at offset 0 of the next original line.
            tookLineBreak = matchEnd.line != line;
            from = offset + length;
            afterEmptyMatch = length == 0;
        }
        if (!tookLineBreak && g_replaceAllResult.status == 0 && PollSearchEscape()) g_replaceAllResult.status = kStopped;
    }
    return Finish(doc);
}

int TxEditorMultiReplaceCommand::Finish(TxEditorDoc* doc) {
    // The pending line is laid out before folding, which may remove lines and make its number
    // wrong. If nothing changed, no selection hint is left.
    if (layoutPending) doc->LayoutLine(lastChangedLine, nullptr);
    int result = ExecuteResult();
    if (result == 0) return 0;
    JoinSplitCrLfPairs(doc);
    doc->SetSelectionHint(start, newEnd, false, 0);
    return result;
}
