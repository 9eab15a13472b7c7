// Runs the C-family indenter in its three modes over any text: a column, -1 or -2, never a crash.
#include "language/CIndenter.h"
#include "language/CppScanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TxCppScanner scanner;
    std::vector<char> text(data, data + size);
    for (int mode = IndentModeC; mode <= IndentModeJavaScript; ++mode) {
        TxCIndenter indenter(&scanner, static_cast<IndentMode>(mode));
        indenter.Init(kFirstLineState, 1 + (size % 8), nullptr);
        std::size_t start = 0;
        for (std::size_t i = 0; i <= size; ++i) {
            if (i < size && text[i] != '\n') continue;
            // Each line in a block of its own size, as the document hands it over.
            std::vector<char> line(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(i));
            int column = indenter.AnalyzeLine(line.data(), static_cast<int>(line.size()));
            if (column < kIndentInString) std::abort();
            if (indenter.FirstNonBlankOffset() < 0 || static_cast<std::size_t>(indenter.FirstNonBlankOffset()) > line.size())
                std::abort();
            start = i + 1;
        }
    }
    return 0;
}
