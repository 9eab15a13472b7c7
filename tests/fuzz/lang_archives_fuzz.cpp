// Loads any bytes as an "LM" language-map image and as a "DllMap" module-cache image: the
// archive exception or a loaded object, never a crash.
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "language/LangModuleCache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Archive archive(data, size);
        LanguageMap().Serialize(archive);
        Archive again;
        LanguageMap().Serialize(again);
    } catch (const ArchiveException&) {
    }
    LanguageMap().RemoveAll();
    ExtensionMap().RemoveAll();
    TxModuleCache cache;
    try {
        Archive archive(data, size);
        cache.Serialize(archive);
        Archive again;
        cache.Serialize(again);
    } catch (const ArchiveException&) {
    }
    return 0;
}
