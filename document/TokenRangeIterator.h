// Walks a document with its scanner and yields the text ranges whose lexical state, or single
// tokens whose class, a predicate accepts: tags, entities, element names of markup documents.
#pragma once

#include "document/TextPosition.h"
#include "language/TextScanner.h"

class TxEditorDoc;
struct TxTextLine;

// Called with no class it tests a state; with a class it tests one token.
using TxTokenPredicate = bool (*)(int state, const int* tokenClass);

bool IsInTagState(int state, const int* tokenClass);
bool IsEntityToken(int state, const int* tokenClass);
bool IsMarkupOrEntityToken(int state, const int* tokenClass);
bool IsIllegalCharToken(int state, const int* tokenClass);
bool IsNameToken(int state, const int* tokenClass);

struct TxTextRange {
    TxFilePos start;
    TxFilePos end;
};

class TxTokenRangeIterator {
public:
    // The document's bound scanner; without one Next finds nothing.
    TxTokenRangeIterator(TxEditorDoc* doc, TxTokenPredicate predicate);
    TxTokenRangeIterator(TxEditorDoc* doc, TextScanner* scanner, TxTokenPredicate predicate);

    // From the start of firstLine (stepping back over lines that start inside an accepted state)
    // to lastLine, -1 for the end of the text.
    void Start(int firstLine, int lastLine);
    // The next range; a range begun by lastLine runs on until it ends. False at the end.
    bool Next(TxTextRange* range);

private:
    ScanContext context{};
    TxTokenPredicate predicate;
    TxEditorDoc* doc;
    TextScanner* scanner;
    TxTextLine* line = nullptr;
    int lineIndex = 0;
    int lastLine = 0;
    const char* textStart = nullptr;
    bool inside = false;
    bool lineOpen = false;
    TxFilePos rangeStart;

    bool OpenLine();
};
