// Any bytes as a keyword-definition file and the files it includes, loaded into a keyword
// scanner: every error reaches the callback as one "\"path\" (line): message\n" text.
#include "tests/fuzz/kwd_fuzz_files.h"

#include "language/KeywordScanner.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool presenterSet = (SetMessagePresenter(kwd_fuzz::RefuseMessageBox), true);
    (void)presenterSet;
    kwd_fuzz::MemoryFolder folder(std::string_view(reinterpret_cast<const char*>(data), size));
    TxKeywordScanner scanner;
    int reported = 0;
    bool opened = scanner.LoadKeywordFile(kwd_fuzz::kMainFile, [&](const char* text) {
        std::size_t length = std::strlen(text);
        if (length < 2 || text[0] != '"' || text[length - 1] != '\n') std::abort();
        ++reported;
    });
    if (!opened || reported != scanner.ErrorCount()) std::abort();
    return 0;
}
