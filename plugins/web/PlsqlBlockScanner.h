// The PL/SQL blocks of PL/SQL server pages (states 768-895).
#pragma once

#include "language/TextScanner.h"

class TxHtmlScanner;

// One token of a page's PL/SQL block (range 6).
int ScanPlsqlBlock(TxHtmlScanner& page, ScanContext* context);
// The help of a PL/SQL word, or null.
const char* FindPlsqlHelp(const char* word);
// The PL/SQL words that begin with prefix (without case) and are longer than it.
void AppendPlsqlCandidates(const char* prefix, KeywordList* list);
