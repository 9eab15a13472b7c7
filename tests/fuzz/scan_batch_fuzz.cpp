// The batch scanner on arbitrary lines keeps the scanner rules.
#include "tests/support/ScannerHarness.h"

#include "plugins/common/PluginEntry.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TextScanner* scanner = [] {
        TextScanner* created = lx_batch::CreateTextScanner("Batch");
        created->AddKeyword("a-much-longer-command", FgUserKeyword1);
        return created;
    }();
    scan_test::FuzzScanner(*scanner, data, size);
    return 0;
}
