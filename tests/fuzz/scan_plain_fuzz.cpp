// The built-in "TEXT" scanner on arbitrary lines from arbitrary start states keeps the scanner rules.
#include "tests/support/ScannerHarness.h"

#include "language/PluginInterface.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TextScanner* scanner = [] {
        TextScanner* created = CreateBuiltinTextScanner("TEXT");
        created->AddKeyword("foo", FgUserKeyword1);
        created->AddKeyword("a_longer_keyword", FgUserKeyword2);
        return created;
    }();
    scan_test::FuzzScanner(*scanner, data, size);
    return 0;
}
