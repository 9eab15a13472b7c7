// The web plug-in's ASP.NET page scanners (Visual Basic, C# and C++ blocks) keep the scanner rules
// on arbitrary lines; the first byte picks the page type.
#include "tests/support/ScannerHarness.h"

#include "plugins/common/PluginEntry.h"

#include <cstdint>

namespace {

TextScanner* NewPage(const char* id) {
    TextScanner* created = lx_web::CreateTextScanner(id);
    created->AddKeyword("a-much-longer-user-keyword-than-any-word-of-the-tables-and-the-word-buffer", FgUserKeyword1);
    created->AddKeyword("MyType", FgUserKeyword2);
    return created;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TextScanner* const pages[] = {NewPage("ASP.NET(VB)"), NewPage("ASP.NET(CS)"), NewPage("ASP.NET(C++)")};
    if (size < 1) return 0;
    scan_test::FuzzScanner(*pages[data[0] % 3], data + 1, size - 1);
    return 0;
}
