// The PHP blocks of pages (states 640-767): "<?php" blocks of PHP pages, "<% %>" blocks of ASP(PHP)
// pages and "php" script elements, with here-documents followed across lines.
#pragma once

#include "language/TextScanner.h"

class TxHtmlScanner;

// One token of a page's PHP block (range 5).
int ScanPhpBlock(TxHtmlScanner& page, ScanContext* context);
// The here-document state (640 + offset) for the terminator name that runs from p to the end of
// the line, begun in state, or 0 when the text is no name.
int InternPhpHereDoc(TxHtmlScanner& page, const char* p, const char* end, int state);
// The signature of a PHP function (or the help of another PHP word), or null.
const char* FindPhpHelp(const char* word);
// The PHP words that begin with prefix and are longer than it (every word for "").
void AppendPhpCandidates(const char* prefix, KeywordList* list);
