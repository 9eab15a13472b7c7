// Loads any bytes as an "EM" extension-map image: the archive exception or a map, never a crash.
#include "language/ExtensionMap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TxExtensionMap map;
    try {
        Archive archive(data, size);
        map.Serialize(archive);
    } catch (const ArchiveException&) {
        return 0;
    }
    Archive again;
    map.Serialize(again);
    return 0;
}
