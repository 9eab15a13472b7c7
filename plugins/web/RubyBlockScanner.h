// The Ruby blocks of eRuby pages (states 512-639): "<% %>" blocks and "%" lines, with
// here-documents, "=begin" comments and the block depth followed across lines.
#pragma once

#include "language/TextScanner.h"

#include <string_view>

class TxHtmlScanner;
class TxERubyScanner;

// One token of an eRuby page's Ruby block (range 4).
int ScanRubyBlock(TxHtmlScanner& page, ScanContext* context);
// The "%" that begins a line of markup text: a Ruby line (state 512) opens.
int OpenRubyLine(ScanContext* context);
// The here-document state (512 + offset) of the terminator key begun in state, or 0.
int InternRubyHereDoc(TxERubyScanner& page, std::string_view key, int state);

// The end of one escaped character whose text begins at p (after a backslash or "?").
const char* SkipRubyEscape(const char* p, const char* end);
// The end of a literal delimited at p, with its option letters; p when it is unclosed or the
// delimiter cannot delimit.
const char* SkipRubyPatternLiteral(const char* p, const char* end);
// The end of a literal delimited at p, nesting its bracket pair; the line end when unclosed.
const char* SkipRubyBracketLiteral(const char* p, const char* end);

// The Ruby table's help text of a word, or null.
const char* FindRubyHelp(const char* word);
// The Ruby words that begin with prefix and are longer than it (every word for "").
void AppendRubyCandidates(const char* prefix, KeywordList* list);
