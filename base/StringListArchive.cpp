// String lists in the stored settings blobs.
#include "base/StringListArchive.h"

void WriteStringList(Archive& archive, const std::vector<std::string>& list) {
    // FFFF is the marker for the long form and cannot be a short count: 65534 strings take the
    // 16-bit form, 65535 the marker and 32 bits.
    if (list.size() < 0xFFFF) {
        archive.WriteU16(static_cast<std::uint16_t>(list.size()));
    } else {
        archive.WriteU16(0xFFFF);
        archive.WriteU32(static_cast<std::uint32_t>(list.size()));
    }
    for (const std::string& text : list) archive.WriteString(text);
}

std::vector<std::string> ReadStringList(Archive& archive) {
    std::uint32_t count = archive.ReadU16();
    if (count == 0xFFFF) count = archive.ReadU32();
    // Must stand before reserve, which would otherwise take its size from a damaged count.
    if (count > archive.Remaining()) throw ArchiveException(ArchiveException::kEndOfFile);
    std::vector<std::string> list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) list.push_back(archive.ReadString());
    return list;
}
