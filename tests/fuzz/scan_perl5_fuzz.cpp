// The Perl plug-in on arbitrary lines from arbitrary start states: the scanner keeps the scanner
// rules, and its indenter over the same lines answers a column, -1 or -2 with an offset in the line.
#include "tests/support/ScannerHarness.h"

#include "plugins/common/PluginEntry.h"
#include "plugins/perl5/PerlIndenter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One scanner for every input, as in the editor: its terminator and delimiter maps fill up
    // and stay full, which the scanner must survive too.
    static std::unique_ptr<TextScanner> scanner(lx_perl5::CreateTextScanner("Perl5"));
    scan_test::FuzzScanner(*scanner, data, size);
    if (size < 2) return 0;

    std::unique_ptr<Indenter> indenter(CreatePerlIndenter(scanner.get()));
    const int options[kPerlIndentOptionCount] = {data[0] % 33, data[1] % 33, (data[0] >> 2) % 65 - 32, data[1] & 1};
    indenter->Init((data[0] | data[1] << 8) & kMaxScanState, 1 + data[1] % 8, options);
    std::size_t start = 2;
    for (std::size_t i = 2; i <= size; ++i) {
        if (i < size && data[i] != '\n') continue;
        // Each line in a block of its own size, as the document hands it over.
        std::vector<char> line(data + start, data + i);
        int column = indenter->AnalyzeLine(line.data(), static_cast<int>(line.size()));
        int offset = indenter->FirstNonBlankOffset();
        if (column < kIndentInString || column > TxPerlIndenter::kMaxColumn) std::abort();
        if (offset < 0 || static_cast<std::size_t>(offset) > line.size()) std::abort();
        start = i + 1;
    }
    return 0;
}
