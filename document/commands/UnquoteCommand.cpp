// The unquote command: leading blanks, the quote mark and one blank after it are removed.
#include "document/commands/UnquoteCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"

#include <cstring>

namespace {

const char kFullWidthSpace[] = "　";
const char* const kMarks[] = {">", "|", "＞", "｜"};

// A count of 0 never matches, so an empty quote string falls through to the built-in marks in
// EditLine.
bool StartsWith(const char* p, const char* end, const char* bytes, std::size_t count) {
    return count > 0 && static_cast<std::size_t>(end - p) >= count && std::memcmp(p, bytes, count) == 0;
}

// Reads *p unchecked, so p must be before end. The value in bytes is meaningful only when the
// result is true.
bool IsBlankAt(const char* p, const char* end, bool withTab, int* bytes) {
    if (*p == ' ' || (withTab && *p == '\t')) {
        *bytes = 1;
        return true;
    }
    *bytes = 2;
    return StartsWith(p, end, kFullWidthSpace, 2);
}

// The quote string without blanks at either end.
std::string TrimBlanks(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    int bytes;
    while (p < end && IsBlankAt(p, end, true, &bytes)) p += bytes;
    // Trailing blanks: only whole characters are stepped over from the front.
    const char* last = p;
    for (const char* q = p; q < end;) {
        if (IsBlankAt(q, end, true, &bytes)) {
            q += bytes;
            continue;
        }
        q += sjis::CharLength(q, end);
        last = q;
    }
    return std::string(p, last);
}

}  // namespace

TxEditorUnquoteCommand::TxEditorUnquoteCommand(int firstLine, int lastLine, int direction, const std::string& quote)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, true, true), quote(TrimBlanks(quote)) {}

bool TxEditorUnquoteCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    const char* text = line->Text();
    const char* end = text + line->length;
    const char* p = text;
    int bytes;
    while (p < end && IsBlankAt(p, end, false, &bytes)) p += bytes;
    // Tabs are not skipped here, so a line with a tab ahead of its mark is left alone, as is one
    // that is empty or all blanks.
    if (p >= end || *p == '\t') return false;
    // The configured quote is tried first so that a longer one goes as a whole: with ">>", the
    // line ">> a" becomes "a" and not "> a".
    if (StartsWith(p, end, quote.data(), quote.size())) {
        p += quote.size();
    } else {
        const char* mark = nullptr;
        // No mark is the beginning of another, so at most one can match and the loop needs no
        // early exit.
        for (const char* candidate : kMarks) {
            if (StartsWith(p, end, candidate, std::strlen(candidate))) mark = candidate;
        }
        if (!mark) return false;
        p += std::strlen(mark);
    }
    if (p < end && IsBlankAt(p, end, false, &bytes)) p += bytes;
    // One edit from offset 0 takes everything passed over: "  > text" loses 4 bytes.
    return ReplaceInLine(doc, index, 0, static_cast<int>(p - text), "", 0);
}
