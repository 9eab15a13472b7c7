// Finds the comments of a document with its language's scanner, token by token from a start
// line: line comments (with the marker before them) and block comments over several lines.
#pragma once

#include <string>
#include <vector>

#include "document/LineTokens.h"
#include "document/TextPosition.h"

class TxEditorDoc;
class TextScanner;
struct LanguageDescriptor;

class TxCommentFinder {
public:
    static constexpr int kNone = 0;
    static constexpr int kLineComment = 1;
    static constexpr int kBlockComment = 2;

    // False when the document has no scanner or the scanner no descriptor table. The walk starts
    // at line, or back lines earlier when the scanner carries state from line to line.
    bool Start(TxEditorDoc& doc, int line, int back);
    // The next comment, kNone once the walk passes stopLine (negative: no limit) or the text ends.
    int FindNext(TxFilePos* start, TxFilePos* end, int stopLine);
    // Marker lengths of the last comment found (the close marker of a line comment is 0).
    int OpenLength() const { return openLength; }
    int CloseLength() const { return closeLength; }

private:
    TxEditorDoc* doc = nullptr;
    TextScanner* scanner = nullptr;
    int line = 0;
    std::vector<TxLineToken> tokens;
    std::size_t next = 0;
    int openLength = 0;
    int closeLength = 0;

    // Steps to the next token, loading the following lines; false after the last line.
    bool NextToken();
    const TxLineToken& Current() const { return tokens[next - 1]; }
    const char* LineText() const;
    const LanguageDescriptor& DescriptorOf(const TxLineToken& token) const;
    // The length of marker when it ends exactly where the token begins, else 0.
    int MatchMarkerBefore(const char* marker) const;
    // The length of marker when the token's text begins with it, else 0.
    int MatchMarkerAt(const char* marker) const;
    int TextStart() const;
};

// Whether a token class is one of the comment classes.
bool IsCommentClass(int tokenClass);
