// The C++ scanner: the C keywords and the forty C++ ones.
#include "language/CppScanner.h"

#include "language/BuiltinScannerDescriptors.h"

namespace {

// Adds the C++ keywords on top of the C scanner, which does the scanning itself. Both the
// constructor and a keyword reload pass this table to InsertKeyword.
const char* const kCppKeywords[] = {
    "and",       "and_eq",  "bitand",   "bitor",            "bool",        "catch",     "class",
    "compl",     "const_cast", "delete", "dynamic_cast",    "explicit",    "export",    "false",
    "friend",    "mutable", "namespace", "new",             "not",         "not_eq",    "operator",
    "or",        "or_eq",   "private",  "protected",        "public",      "reinterpret_cast", "static_cast",
    "template",  "this",    "throw",    "true",             "try",         "typeid",    "typename",
    "using",     "virtual", "wchar_t",  "xor",              "xor_eq",
};

}  // namespace

// During base construction a virtual LoadKeywords call would not reach this class's override, so
// the C++ words are inserted here.
TxCppScanner::TxCppScanner() : TxCScanner(&kCppDescriptor) { LoadCppKeywords(); }

void TxCppScanner::LoadCppKeywords() {
    for (const char* word : kCppKeywords) InsertKeyword(word, FgKeyword);
}

void TxCppScanner::LoadKeywords() {
    LoadCKeywords();
    LoadCppKeywords();
}
