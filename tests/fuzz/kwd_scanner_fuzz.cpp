// Keyword scanners on arbitrary lines from arbitrary start states keep the scanner rules: the two
// sample keyword files, or, when the input holds a file separator, the keyword file before it.
#include "tests/fuzz/kwd_fuzz_files.h"
#include "tests/support/ScannerHarness.h"

#include "language/KeywordScanner.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The sample files beside the tests, found from this source's own path.
std::unique_ptr<TxKeywordScanner> SampleScanner(const char* name) {
    std::string path = __FILE__;
    path.resize(path.rfind("fuzz/"));
    path += std::string("data/keywords/") + name;
    auto scanner = std::make_unique<TxKeywordScanner>();
    if (!scanner->LoadKeywordFile(path.c_str(), [](const char* text) {
            std::fprintf(stderr, "%s", text);
            std::abort();
        }))
        std::abort();
    scanner->AddKeyword("C++", FgUserKeyword1);
    scanner->AddKeyword("漢字", FgUserKeyword2);
    return scanner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool presenterSet = (SetMessagePresenter(kwd_fuzz::RefuseMessageBox), true);
    static TxKeywordScanner* samples[] = {SampleScanner("lx_ckwd.kwd").release(),
                                          SampleScanner("lx_embed.kwd").release()};
    (void)presenterSet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t separator = input.find(kwd_fuzz::kFileSeparator);
    if (separator == std::string_view::npos) {
        if (size < 1) return 0;
        scan_test::FuzzScanner(*samples[data[0] & 1], data + 1, size - 1);
        return 0;
    }
    TxKeywordScanner scanner;
    {
        kwd_fuzz::MemoryFolder folder(input.substr(0, separator));
        scanner.LoadKeywordFile(kwd_fuzz::kMainFile, [](const char*) {});
    }
    std::size_t lines = separator + kwd_fuzz::kFileSeparator.size();
    scan_test::FuzzScanner(scanner, data + lines, size - lines);
    return 0;
}
