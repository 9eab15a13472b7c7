// The Java blocks of pages (states 512-639): JSP server blocks and "java" script elements.
#pragma once

#include "language/TextScanner.h"

class TxHtmlScanner;

// One token of a page's Java block (range 4).
int ScanJavaBlock(TxHtmlScanner& page, ScanContext* context);
// The package of a Java class name, or null.
const char* FindJavaHelp(const char* word);
// The Java names that begin with prefix and are longer than it (every name for "").
void AppendJavaCandidates(const char* prefix, KeywordList* list);
