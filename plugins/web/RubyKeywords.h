// The Ruby keyword table: the low six bits of a row's flags are its token class, the bits above
// the kinds the Ruby scanner acts on.
#pragma once

#include "plugins/web/KeywordTable.h"

enum RubyKeywordKind : std::uint16_t {
    kRubyClassMask = 0x3F,
    kRubyNameMarkKind = 0x40,     // "alias", "undef"; with kRubyOpenKind: "def"
    kRubyDataEndKind = 0x80,      // "__END__"
    kRubyOpenKind = 0x100,        // "begin", "case", "def", "for": one block deeper
    kRubyConditionKind = 0x200,   // "if", "unless", "while", "until": deeper unless a modifier
    kRubyDoKind = 0x400,          // "do": deeper unless it follows a loop condition
    kRubyLevelKind = 0x800,       // "class", "module": a new level
    kRubyEndKind = 0x1000,        // "end"
    kRubyJumpKind = 0x2000,       // "break", "next", "redo", "return": a following "if" is a modifier
    kRubyLoopKind = 0x4000,       // "for", "while", "until": a following "do" opens nothing
    kRubyNoOperandKind = 0x8000,  // functions after which "/" starts a regular expression
};

extern KeywordHashTable g_rubyKeywords;
