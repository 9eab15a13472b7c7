// The style-sheet keyword table.
#pragma once

#include "plugins/web/KeywordTable.h"

// Kind flags sit above the low byte, which carries the token class.
enum CssKeywordKind : std::uint16_t {
    kCssUnitKind = 0x100,
    kCssPropertyKind = 0x200,
    kCssValueKind = 0x400,
    kCssUrlKind = 0x800,
};

extern KeywordHashTable g_cssKeywords;
