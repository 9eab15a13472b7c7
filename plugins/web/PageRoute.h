// The functions a page type runs for one sub-language (one range of 128 states): scanning, help
// and completion. Each page type has eight, one per range.
#pragma once

#include "language/TextScanner.h"

class TxHtmlScanner;
class TxKeywordRegistry;

struct PageRoute {
    int (*scan)(TxHtmlScanner& scanner, ScanContext* context);
    const char* (*help)(const char* word, int state, bool aspNet);
    void (*complete)(const char* prefix, KeywordList* list, int state, TxKeywordRegistry* registry, bool aspNet);
};

// What every page type routes alike.
extern const PageRoute kMarkupRoute;      // ranges 0 and 1
extern const PageRoute kVBScriptRoute;    // range 2
extern const PageRoute kJavaScriptRoute;  // range 3
extern const PageRoute kCssRoute;         // range 7
// A range the page type has no language for: the rest of the line is text, no help, no words.
extern const PageRoute kTextRoute;
