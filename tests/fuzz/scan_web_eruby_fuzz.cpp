// The web plug-in's scanner of an eRuby page with Ruby blocks, "%" lines, here-documents and script elements on arbitrary lines keeps the scanner rules.
#include "tests/support/ScannerHarness.h"

#include "plugins/common/PluginEntry.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TextScanner* scanner = [] {
        TextScanner* created = lx_web::CreateTextScanner("eRuby");
        created->AddKeyword("a-much-longer-user-keyword-than-any-word-of-the-tables-and-the-word-buffer", FgUserKeyword1);
        created->AddKeyword("Foo", FgUserKeyword2);
        created->AddKeyword("$bar", FgUserKeyword3);
        return created;
    }();
    scan_test::FuzzScanner(*scanner, data, size);
    return 0;
}
