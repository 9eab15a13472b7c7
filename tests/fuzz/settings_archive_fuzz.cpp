// Any bytes as an "ItemColor" image, as a blob in chunks, and as archive strings: the readers
// either accept them or refuse them with the archive exception, and a refused image changes nothing.
#include "base/Archive.h"
#include "base/MemoryProfileStore.h"
#include "settings/ProfileBlob.h"
#include "settings/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void ItemColorImage(const std::uint8_t* data, std::size_t size) {
    TxSettings settings;
    settings.ResetColorItems();
    const ColorItems before = settings.items;
    Archive archive(data, size);
    try {
        settings.SerializeItemColors(archive);
    } catch (const ArchiveException&) {
        for (std::size_t i = 0; i < kColorItemCount; ++i) {
            if (settings.items[i].color != before[i].color || settings.items[i].enabled != before[i].enabled) {
                std::abort();
            }
        }
        return;
    }
    // An accepted image is written back as version 3 with every item.
    Archive out;
    settings.SerializeItemColors(out);
    if (out.Image().size() < 6 + 5 * kColorItemCount + TxSettings::kUserNameCount) std::abort();
}

// The first byte picks the chunk length the store will hold for chunk 1, the next four the size value.
void ChunkedBlob(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return;
    MemoryProfileStore store;
    const std::size_t damagedLength = data[0] * 8;
    std::uint32_t sizeValue;
    std::memcpy(&sizeValue, data + 1, 4);
    data += 5;
    size -= 5;
    store.SetInt("Workspace", "FuzzSize", sizeValue);
    for (std::size_t offset = 0, index = 0; offset < size; offset += kProfileBlobChunk, ++index) {
        std::size_t length = size - offset < kProfileBlobChunk ? size - offset : kProfileBlobChunk;
        if (index == 1 && damagedLength < length) length = damagedLength;
        store.SetBinary("Workspace", ("FuzzData" + std::to_string(index)).c_str(), data + offset, length);
    }
    std::size_t seen = 0;
    const bool loaded = ProfileBlob(
        "Fuzz",
        [&seen](Archive& archive) {
            seen = archive.Remaining();
            while (archive.Remaining()) archive.ReadString();
        },
        false, nullptr, &store);
    if (loaded && seen != sizeValue) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ItemColorImage(data, size);
    ChunkedBlob(data, size);
    return 0;
}
