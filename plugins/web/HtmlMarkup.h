// The markup sub-language of a page (states 0-255): tags, attributes, values, entities,
// comments, declarations and directives, with its help and completion.
#pragma once

#include "plugins/web/HtmlScanner.h"

namespace page {

int ScanMarkupToken(TxHtmlScanner& scanner, ScanContext* context);
const char* MarkupHelp(const char* word, bool aspNet);
void AppendMarkupCandidates(const char* prefix, KeywordList* list, bool aspNet);

}  // namespace page
