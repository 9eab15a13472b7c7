// The comment walk over the scanner's tokens.
#include "document/CommentFinder.h"

#include <algorithm>
#include <cstring>

#include "document/EditorDoc.h"
#include "language/TextScanner.h"

namespace {
bool Has(const char* marker) { return marker && *marker; }

// Folds ASCII letters only and may read length bytes of both strings, so the caller must have
// checked that text has that many.
bool SameNoCase(const char* text, const char* marker, int length) {
    for (int i = 0; i < length; ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]);
        unsigned char b = static_cast<unsigned char>(marker[i]);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}
}  // namespace

bool IsCommentClass(int tokenClass) { return tokenClass == 1 || (tokenClass >= 50 && tokenClass <= 54); }

bool TxCommentFinder::Start(TxEditorDoc& document, int startLine, int back) {
    doc = &document;
    scanner = document.LanguageState().scanner;
    if (!scanner || !scanner->descriptor || document.LineCount() == 0) return false;
    line = std::clamp(startLine, 0, document.LineCount() - 1);
    if (!scanner->lineIndependent) line = std::max(line - std::max(back, 0), 0);
    tokens = ScanLineTokens(document, *scanner, line);
    // Stands before the first token: Current() is valid only after NextToken has returned true.
    next = 0;
    return true;
}

bool TxCommentFinder::NextToken() {
    // A loop, since a line may give no tokens. Loading a line replaces the vector, which
    // invalidates references taken from Current().
    while (next >= tokens.size()) {
        if (line + 1 >= doc->LineCount()) return false;
        ++line;
        tokens = ScanLineTokens(*doc, *scanner, line);
        next = 0;
    }
    ++next;
    return true;
}

const char* TxCommentFinder::LineText() const { return doc->GetLine(line)->Text(); }

const LanguageDescriptor& TxCommentFinder::DescriptorOf(const TxLineToken& token) const {
    // The bits above kSubLanguageShift select the sub-language, so a token is compared with the
    // markers of its own language.
    return scanner->descriptor[token.state >> kSubLanguageShift];
}

// Stops at token.end, so an all-blank token leaves an empty text that matches no marker.
int TxCommentFinder::TextStart() const {
    const TxLineToken& token = Current();
    const char* text = LineText();
    int at = token.start;
    while (at < token.end && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

int TxCommentFinder::MatchMarkerAt(const char* marker) const {
    if (!Has(marker)) return 0;
    const int length = static_cast<int>(std::strlen(marker));
    const int at = TextStart();
    if (Current().end - at < length) return 0;
    return SameNoCase(LineText() + at, marker, length) ? length : 0;
}

int TxCommentFinder::MatchMarkerBefore(const char* marker) const {
    if (!Has(marker)) return 0;
    const int length = static_cast<int>(std::strlen(marker));
    // A word marker is a token of its own, and the blank after it begins the comment's token.
    const int at = Current().start;
    // A marker longer than the text before the token would be read from ahead of the line's start.
    if (at < length) return 0;
    return SameNoCase(LineText() + at - length, marker, length) ? length : 0;
}

int TxCommentFinder::FindNext(TxFilePos* start, TxFilePos* end, int stopLine) {
    openLength = closeLength = 0;
    for (;;) {
        if (!NextToken()) return kNone;
        if (stopLine >= 0 && line > stopLine) return kNone;
        // Copied, because the inner loop calls NextToken, which may replace the vector.
        const TxLineToken token = Current();
        if (!IsCommentClass(token.tokenClass)) continue;
        const LanguageDescriptor& d = DescriptorOf(token);
        // The longer of the two wins when both match, and a line marker rules out the block test
        // below.
        const int lineMarker = std::max(MatchMarkerAt(d.lineComment), MatchMarkerAt(d.lineCommentKeyword));
        *start = TxFilePos{line, TextStart()};
        *end = TxFilePos{line, token.end};
        const int blockOpen = lineMarker == 0 ? MatchMarkerAt(d.blockCommentOpen) : 0;
        if (blockOpen > 0) {
            openLength = blockOpen;
            const char* close = Has(d.blockCommentClose) ? d.blockCommentClose : "";
            const int closeSize = static_cast<int>(std::strlen(close));
            // Follow the comment's tokens to the one that ends with the close marker.
            for (;;) {
                const TxLineToken& part = Current();
                // The close marker may not overlap the open marker of the first token.
                const int partStart = line == start->line && part.start == token.start ? start->offset + blockOpen
                                                                                        : part.start;
                const char* text = LineText();
                // With two-character markers, the open one at offset 0 and a first token ending at
                // 3, one character follows the open marker, too few for a close, so the search
                // goes on.
                if (closeSize > 0 && part.end - partStart >= closeSize &&
                    SameNoCase(text + part.end - closeSize, close, closeSize)) {
                    closeLength = closeSize;
                    *end = TxFilePos{line, part.end};
                    return kBlockComment;
                }
                *end = TxFilePos{line, part.end};
                // A scanner without line state keeps a block comment within its line.
                const int partLine = line;
                // The text ran out: the comment ends at its last token and closeLength stays 0.
                if (!NextToken()) return kBlockComment;
                if (!IsCommentClass(Current().tokenClass) || (scanner->lineIndependent && line != partLine)) {
                    // The comment ended without its marker; the token read belongs to the next search.
                    --next;
                    return kBlockComment;
                }
            }
        }
        if (scanner->lineIndependent) {
            openLength = lineMarker;
            if (openLength == 0) {
                // A line-independent scanner's marker is looked for inside the token first and
                // only then before it; when neither is there the comment is still reported, with
                // an open length of 0.
                const int before = std::max(MatchMarkerBefore(d.lineComment), MatchMarkerBefore(d.lineCommentKeyword));
                openLength = before;
                if (before > 0) start->offset = token.start - before;
            }
            return kLineComment;
        }
        // Here the marker before the token has priority, and start moves back over it: a token at
        // 7 after a three-character marker gives offset 4.
        const int before = std::max(MatchMarkerBefore(d.lineComment), MatchMarkerBefore(d.lineCommentKeyword));
        if (before > 0) {
            openLength = before;
            start->offset = token.start - before;
            return kLineComment;
        }
        // May be 0, as when the walk begins inside a block comment and its open marker was not
        // seen.
        openLength = lineMarker;
        return kLineComment;
    }
}
