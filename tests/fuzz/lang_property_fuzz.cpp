// Loads any bytes as an "LP" language-property image: the archive exception or a property that
// stores and loads back to the same settings, never a crash.
#include "language/LangProperty.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TxLangProperty property("Fuzz");
    try {
        Archive archive(data, size);
        property.Serialize(archive);
    } catch (const ArchiveException&) {
        return 0;
    }
    Archive stored;
    property.Serialize(stored);
    TxLangProperty back("Fuzz");
    Archive reload(stored.Image().data(), stored.Image().size());
    back.Serialize(reload);
    Archive storedAgain;
    back.Serialize(storedAgain);
    if (storedAgain.Image() != stored.Image()) std::abort();
    return 0;
}
