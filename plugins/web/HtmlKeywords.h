// The markup scanner's tag and attribute table and the character entity names.
#pragma once

#include "plugins/web/KeywordTable.h"

// Kinds in the high byte of a tag or attribute row.
enum HtmlKeywordKind : std::uint16_t {
    kHtmlElementKind = 0x100,
    kHtmlScriptLanguageKind = 0x200,
    kHtmlScriptKind = 0x400,
    kHtmlLanguageKind = 0x800,
    kHtmlTypeKind = 0x1000,
    kHtmlDoctypeKind = 0x2000,
    kHtmlAspNetKind = 0x4000,
    kHtmlStyleKind = 0x8000,
};

extern KeywordHashTable g_htmlKeywords;

extern const char* const kHtmlEntityNames[];
extern const std::size_t kHtmlEntityNameCount;

// The tag or attribute row of a name, compared without case; builds the table on first use.
inline const KeywordRecord* FindHtmlKeyword(const char* name) { return g_htmlKeywords.Find(name); }
