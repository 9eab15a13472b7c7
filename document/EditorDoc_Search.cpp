// The document's search loops: plain and pattern searches over the line records, forward and
// backward, with wrap-around, a line limit and the Esc poll.
#include "document/EditorDoc.h"

#include "document/SearchState.h"
#include "language/LineRegex.h"

#include <algorithm>

using namespace search_result;

namespace {

// How many lines a walk visits: one more than the document holds, so that after a wrap the
// start line is searched again from its start.
int VisitCount(int lineLimit, int lineCount) {
    // With 10 lines, a limit of 0 or 50 gives 11 visits, and a limit of 3 gives 3.
    return lineLimit <= 0 || lineLimit > lineCount + 1 ? lineCount + 1 : lineLimit;
}

TxLineText LineTextOf(TxTextLine* line) { return TxLineText{line->Text(), line->length, line->Terminator()}; }

// Moves a walk to the next line in its direction, wrapping round when allowed; false at the end.
bool StepLine(const TxEditorDoc& doc, bool forward, bool wrap, TxTextLine*& line, int& index, bool* wrapped) {
    line = forward ? line->next : line->prev;
    index += forward ? 1 : -1;
    if (line) return true;
    if (!wrap) return false;
    line = forward ? doc.Head() : doc.Tail();
    index = forward ? 0 : doc.LineCount() - 1;
    // The flag is only ever set here, not cleared, so the caller has to reset it before a search.
    if (wrapped) *wrapped = true;
    return true;
}

}  // namespace

// On success the result is the match's length and pos becomes its start; otherwise pos is
// unchanged. Only pattern searches use skip. A literal search ends with kNotFound and a pattern
// search with kRegexNotFound, so callers must allow for both.
int TxEditorDoc::FindInDocument(TxFilePos* pos, const std::string& text, bool matchCase, int mode, bool wrap,
                                int lineLimit, bool* wrapped, bool skip, std::uint32_t fuzzyBits) {
    if (search_mode::IsRegex(mode)) {
        return FindRegexInDocument(pos, text, fuzzyBits | MakeRegexFlags(mode, matchCase), wrap, lineLimit, wrapped, skip);
    }
    if (text.empty()) return kNotFound;
    TxRegex pattern;
    pattern.CompileLiteralPattern(text.c_str(), MakeLiteralFlags(mode, matchCase, fuzzyBits), 0);
    return FindLiteralForward(pattern, pos, wrap, lineLimit, wrapped);
}

int TxEditorDoc::FindInDocumentBackward(TxFilePos* pos, const std::string& text, bool matchCase, int mode, bool wrap,
                                        int lineLimit, bool* wrapped, bool skip, std::uint32_t fuzzyBits) {
    if (search_mode::IsRegex(mode)) {
        return FindRegexInDocumentBackward(pos, text, fuzzyBits | MakeRegexFlags(mode, matchCase), wrap, lineLimit,
                                           wrapped, skip);
    }
    if (text.empty()) return kNotFound;
    TxRegex pattern;
    pattern.CompileLiteralPattern(text.c_str(), MakeLiteralFlags(mode, matchCase, fuzzyBits), 0);
    return FindLiteralBackward(pattern, pos, wrap, lineLimit, wrapped);
}

int TxEditorDoc::FindRegexInDocument(TxFilePos* pos, const std::string& pattern, std::uint32_t flags, bool wrap,
                                     int lineLimit, bool* wrapped, bool skip) {
    TxLineRegex compiled;
    // Compiling comes first, so a bad pattern is reported as kBadRegex before any line is read.
    if (!compiled.Compile(pattern.c_str(), flags | regex_flags::kMultiLine, 0)) return kBadRegex;
    return FindPatternForward(compiled, pos, wrap, lineLimit, wrapped, skip);
}

int TxEditorDoc::FindRegexInDocumentBackward(TxFilePos* pos, const std::string& pattern, std::uint32_t flags,
                                             bool wrap, int lineLimit, bool* wrapped, bool skip) {
    TxLineRegex compiled;
    if (!compiled.Compile(pattern.c_str(), flags | regex_flags::kMultiLine, 0)) return kBadRegex;
    return FindPatternBackward(compiled, pos, wrap, lineLimit, wrapped, skip);
}

int TxEditorDoc::FindLiteralForward(TxRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped) {
    // The document must hold at least one line: clamp needs an upper bound of 0 or more, and the
    // line fetched next is used without a null check.
    int index = std::clamp(pos->line, 0, lineCount - 1);
    TxTextLine* line = GetLine(index);
    int from = std::clamp(pos->offset, 0, static_cast<int>(line->length));
    for (int visits = VisitCount(lineLimit, lineCount); visits > 0; --visits) {
        // The search includes the start offset itself, so a caller who wants the next match must
        // first move pos past the current one.
        if (const char* found = pattern.Search(line->Text(), line->length, from)) {
            *pos = TxFilePos{index, static_cast<int>(found - line->Text())};
            return pattern.MatchLength();
        }
        // Esc is polled once for each line without a match; a hit in the current line is returned
        // before the poll.
        if (PollSearchEscape()) return kStopped;
        from = 0;
        if (!StepLine(*this, true, wrap, line, index, wrapped)) return kNotFound;
    }
    return kNotFound;
}

int TxEditorDoc::FindLiteralBackward(TxRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped) {
    int index = std::clamp(pos->line, 0, lineCount - 1);
    TxTextLine* line = GetLine(index);
    // limit bounds where a match may end, not where it may start, so a match that reaches past the
    // caret is not taken.
    int limit = std::clamp(pos->offset, 0, static_cast<int>(line->length));
    for (int visits = VisitCount(lineLimit, lineCount); visits > 0; --visits) {
        const char* text = line->Text();
        // The line is scanned from its start and the last match that fits is kept. Searching
        // "ababab" for "ab" with limit 5 finds 0 and 2, stops at 4 because that match ends at 6,
        // and returns 2.
        int best = -1, bestLength = 0;
        // Each match is judged by its own length: fuzzy matches differ in length from the text.
        for (const char* found = pattern.Search(text, line->length, 0); found;) {
            int start = static_cast<int>(found - text);
            int length = pattern.MatchLength();
            if (start + length > limit) break;
            best = start;
            bestLength = length;
            // An empty match must end the scan, since the next search would start from the same
            // offset and find it again.
            if (length == 0 || start + length >= line->length) break;
            found = pattern.Search(text, line->length, start + length);
        }
        if (best >= 0) {
            *pos = TxFilePos{index, best};
            return bestLength;
        }
        if (PollSearchEscape()) return kStopped;
        if (!StepLine(*this, false, wrap, line, index, wrapped)) return kNotFound;
        limit = line->length;
    }
    return kNotFound;
}

int TxEditorDoc::FindPatternForward(TxLineRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped,
                                    bool skip) {
    int index = std::clamp(pos->line, 0, lineCount - 1);
    TxTextLine* line = GetLine(index);
    int from = std::clamp(pos->offset, 0, static_cast<int>(line->length));
    for (int visits = VisitCount(lineLimit, lineCount); visits > 0; --visits) {
        TxLineText text = LineTextOf(line);
        const char* found = pattern.SearchLineAfter(text, from, skip);
        // skip concerns only the position the search started from; the lines after it are searched
        // in full from offset 0.
        skip = false;
        if (found) {
            *pos = TxFilePos{index, static_cast<int>(found - text.text)};
            return pattern.MatchLength();
        }
        if (PollSearchEscape()) return kStopped;
        from = 0;
        if (!StepLine(*this, true, wrap, line, index, wrapped)) return kRegexNotFound;
    }
    return kRegexNotFound;
}

int TxEditorDoc::FindPatternBackward(TxLineRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped,
                                     bool skip) {
    int index = std::clamp(pos->line, 0, lineCount - 1);
    TxTextLine* line = GetLine(index);
    int limit = std::clamp(pos->offset, 0, static_cast<int>(line->length));
    for (int visits = VisitCount(lineLimit, lineCount); visits > 0; --visits) {
        TxLineText text = LineTextOf(line);
        int best = -1, bestLength = 0;
        // A pattern bound to the line's end cannot finish at or before a limit that lies short of
        // that end, so the line is passed over without a scan.
        if (!(pattern.BoundToEnd() && limit < line->length)) {
            int from = 0;
            for (;;) {
                const char* found = pattern.SearchLine(text, from);
                if (!found) break;
                int start = static_cast<int>(found - text.text);
                int length = pattern.MatchLength();
                if (start + length > limit) break;
                // Refusing an empty match right at the limit lets a repeated backward search move
                // on instead of returning the same place.
                if (skip && length == 0 && start + length == limit) break;
                best = start;
                bestLength = length;
                if (start + length == limit || pattern.BoundToStart()) break;
                // After an empty match the scan moves on by a whole character, or it would not
                // advance. For x* on "ab" with limit 2, empty matches come at 0, 1 and 2; with
                // skip the one at 2 is refused and 1 is returned.
                if (length == 0) {
                    if (start >= line->length) break;
                    from = line->NextCharOffset(start);
                } else {
                    from = start + length;
                }
                if (from > line->length) break;
            }
        }
        if (best >= 0) {
            *pos = TxFilePos{index, best};
            return bestLength;
        }
        if (PollSearchEscape()) return kStopped;
        skip = false;
        if (!StepLine(*this, false, wrap, line, index, wrapped)) return kRegexNotFound;
        // On the lines that follow, a match may take in the terminator as well; on the start line
        // the limit is at most the text length.
        limit = line->GetLengthWithTerminator(false);
    }
    return kRegexNotFound;
}
