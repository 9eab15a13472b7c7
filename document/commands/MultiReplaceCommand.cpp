// Replace-all: every match of the range found first in the text as it is, without wrap-around, then
// each replaced and recorded as a line change; the range end follows the replacements.
#include "document/commands/MultiReplaceCommand.h"

#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "language/LineRegex.h"

#include <utility>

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

void TxEditorMultiReplaceCommand::NoteChangedLine(TxEditorDoc* doc, int line, bool inPlace) {
    if (lastChangedLine >= 0 && lastChangedLine != line) {
        if (layoutPending) doc->LayoutLine(lastChangedLine, nullptr);
        ClearScanStatesBetween(doc, lastChangedLine, line);
        layoutPending = false;
    }
    lastChangedLine = line;
    layoutPending = layoutPending || inPlace;
}

bool TxEditorMultiReplaceCommand::ReplaceMatch(TxEditorDoc* doc, const TxFilePos& at, const TxFilePos& matchEnd,
                                               const std::string& matched, const std::string& text,
                                               TxFilePos* next) {
    const int matchedLength = static_cast<int>(matched.size());
    const int textLength = static_cast<int>(text.size());
    if (matchEnd.line != at.line || HasLineBreak(text)) {
        NoteChangedLine(doc, at.line, false);
        if (!doc->DeleteText(at, matchEnd)) return false;
        TxFilePos end;
        if (!doc->InsertText(at, &end, textLength, text.data())) {
            doc->DeleteText(at, end);
            doc->InsertText(at, &end, matchedLength, matched.data());
            return false;
        }
        flags |= command_flags::kSpansLines;
        if (TxLineChange* change = AddLineChange(at.line, at.offset)) {
            change->oldText = matched;
            change->newText = text;
        }
        CountChange(matchedLength, textLength);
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
    if (line->length - matchedLength + textLength > kMaxLineLength) return false;
    NoteChangedLine(doc, at.line, true);
    bool joins = lastChange && lastChange->line == at.line &&
                 lastChange->column + static_cast<int>(lastChange->newText.size()) == at.offset;
    if (joins) {
        lastChange->oldText += matched;
        lastChange->newText += text;
    } else if ((lastChange = AddLineChange(at.line, at.offset))) {
        lastChange->oldText = matched;
        lastChange->newText = text;
    }
    if (!(flags & command_flags::kUndoable)) lastChange = nullptr;
    line->ReplaceBytes(at.offset, textLength, text.data(), matchedLength, nullptr);
    CountChange(matchedLength, textLength);
    if (newEnd.line == at.line) newEnd.offset += textLength - matchedLength;
    *next = TxFilePos{at.line, at.offset + textLength};
    return true;
}

bool TxEditorMultiReplaceCommand::FindMatches(TxEditorDoc* doc, std::vector<Match>* matches) {
    const bool regex = search_mode::IsRegex(searchMode);
    TxLineRegex pattern;
    TxRegex literal;
    if (regex) {
        RegexFlags compileFlags = MakeRegexFlags(searchMode, caseSensitive != 0) | fuzzyFlags | regex_flags::kMultiLine;
        if (!pattern.Compile(find.c_str(), compileFlags, 0)) {
            g_replaceAllResult.status = kBadRegex;
            return false;
        }
    } else {
        literal.CompileLiteralPattern(find.c_str(), MakeLiteralFlags(searchMode, caseSensitive != 0, fuzzyFlags), 0);
    }
    TxFilePos pos = start;
    bool skip = false;
    for (;;) {
        TxFilePos at = pos;
        int lineLimit = oldEnd.line - at.line + 1;
        if (lineLimit <= 0) break;
        int length = regex ? doc->FindPatternForward(pattern, &at, false, lineLimit, nullptr, skip)
                           : doc->FindLiteralForward(literal, &at, false, lineLimit, nullptr);
        if (length == kStopped) g_replaceAllResult.status = kStopped;
        if (length < 0) break;
        TxFilePos matchEnd = at;
        if (!doc->OffsetPosition(&matchEnd, length) || oldEnd < matchEnd) break;
        Match match{at, matchEnd, std::string()};
        if (regex) pattern.ExpandReplacement(replacement, match.text, doc->GetNewlineString());
        matches->push_back(std::move(match));
        skip = length == 0;
        pos = matchEnd;
    }
    return true;
}

int TxEditorMultiReplaceCommand::Execute(TxEditorDoc* doc) {
    g_replaceAllResult = TxReplaceAllResult{};
    if (find.empty()) return 0;
    TxWaitCursorScope wait(doc, true);
    std::vector<Match> matches;
    if (!FindMatches(doc, &matches)) return 0;
    const bool regex = search_mode::IsRegex(searchMode);
    // Where the end of the last match is now: later matches on its line follow it, later lines
    // shift by the lines the replacements added or took away.
    TxFilePos lastEnd{-1, 0}, lastEndNow{-1, 0};
    auto now = [&](const TxFilePos& p) {
        if (lastEnd.line < 0) return p;
        if (p.line == lastEnd.line) return TxFilePos{lastEndNow.line, lastEndNow.offset + p.offset - lastEnd.offset};
        return TxFilePos{p.line + lastEndNow.line - lastEnd.line, p.offset};
    };
    for (const Match& match : matches) {
        const TxFilePos at = now(match.at), matchEnd = now(match.end);
        const std::string& text = regex ? match.text : replacement;
        std::string matched = doc->GetRangeText(at, matchEnd);
        TxFilePos next = matchEnd;
        if (matched != text && !ReplaceMatch(doc, at, matchEnd, matched, text, &next)) {
            g_replaceAllResult.status = kLineTooLong;
            break;
        }
        // A match equal to its replacement, or an empty one, counts as found like any other.
        ++g_replaceAllResult.count;
        lastEnd = match.end;
        lastEndNow = next;
    }
    if (layoutPending) doc->LayoutLine(lastChangedLine, nullptr);
    int result = ExecuteResult();
    if (result == 0) return 0;
    JoinSplitCrLfPairs(doc);
    doc->SetSelectionHint(start, newEnd, false, 0);
    return result;
}
