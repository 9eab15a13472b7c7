// Replace-all cases over one text, each expected text being what `sed -E` writes for the same
// change of that text: a native test checks each against sed itself, the program's end-to-end
// test checks the file the real program saves. The text has no final line break: the
// document's empty last line after one would take a line-start anchor too.
#pragma once

namespace sed_cases {

inline const char kInput[] =
    "one needle two needle\r\nneedle\r\na.b a.b\r\nab\r\nkey=value\r\nname=VelinPad\r\na1b22c333\r\nx";

struct Case {
    const char* name;
    const char* find;         // as typed in the find combo
    const char* replacement;  // as typed in the replacement combo
    bool regex;
    const char* sedScript;    // the same change for sed -E
    const char* expected;
    bool endToEnd;            // also run through the real program (each costs a message box)
};

inline const Case kCases[] = {
    {"Literal", "needle", "pin", false, "s/needle/pin/g",
     "one pin two pin\r\npin\r\na.b a.b\r\nab\r\nkey=value\r\nname=VelinPad\r\na1b22c333\r\nx", true},
    {"LiteralDot", "a.b", "[a.b]", false, "s/a\\.b/[a.b]/g",
     "one needle two needle\r\nneedle\r\n[a.b] [a.b]\r\nab\r\nkey=value\r\nname=VelinPad\r\na1b22c333\r\nx", false},
    {"RegexGroups", "([a-z]+)=([A-Za-z]+)", "\\2:\\1", true, "s/([a-z]+)=([A-Za-z]+)/\\2:\\1/g",
     "one needle two needle\r\nneedle\r\na.b a.b\r\nab\r\nvalue:key\r\nVelinPad:name\r\na1b22c333\r\nx", true},
    {"RegexClass", "[0-9]+", "#", true, "s/[0-9]+/#/g",
     "one needle two needle\r\nneedle\r\na.b a.b\r\nab\r\nkey=value\r\nname=VelinPad\r\na#b#c#\r\nx", false},
    {"RegexLineStart", "^", "> ", true, "s/^/> /g",
     "> one needle two needle\r\n> needle\r\n> a.b a.b\r\n> ab\r\n> key=value\r\n> name=VelinPad\r\n> a1b22c333\r\n> x",
     true},
};

}  // namespace sed_cases
