// The serialisation archive over a memory image.
#include "base/Archive.h"

#include <cstring>

// Stores integers, byte runs and strings in a growing image, or loads them from bytes the caller
// owns. Every write passes RequireStoring and every read passes Take, which keeps the direction
// and bounds checks in two places. Loads must repeat the order and widths of the stores, because
// the image does not record the types of its values. Failures are thrown as ArchiveException.
const char* ArchiveException::what() const noexcept {
    switch (cause_) {
    case kEndOfFile: return "archive: read past the end of the image";
    case kBadIndex: return "archive: wrong magic or unknown version";
    case kReadOnly: return "archive: write to a loading archive";
    case kWriteOnly: return "archive: read from a storing archive";
    default: return "archive: failure";
    }
}

Archive::Archive() : storing_(true) {}

// Null data counts as an empty image whatever size says, so reading a byte throws kEndOfFile
// instead of touching the pointer.
Archive::Archive(const void* data, std::size_t size)
    : storing_(false), data_(static_cast<const std::uint8_t*>(data)), size_(data ? size : 0) {}

void Archive::RequireStoring() const {
    if (!storing_) throw ArchiveException(ArchiveException::kReadOnly);
}

void Archive::WriteU8(std::uint8_t value) {
    RequireStoring();
    image_.push_back(value);
}

void Archive::WriteU16(std::uint16_t value) {
    // Low byte first: 0x1234 is stored as 34 12. WriteU32 relies on this, giving 78 56 34 12 for
    // 0x12345678.
    WriteU8(static_cast<std::uint8_t>(value));
    WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void Archive::WriteU32(std::uint32_t value) {
    WriteU16(static_cast<std::uint16_t>(value));
    WriteU16(static_cast<std::uint16_t>(value >> 16));
}

void Archive::WriteBytes(const void* data, std::size_t size) {
    RequireStoring();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    image_.insert(image_.end(), bytes, bytes + size);
}

void Archive::WriteString(const std::string& text) {
    const std::size_t length = text.size();
    // FF is kept as the mark of a longer prefix, so length 254 is stored as FE but 255 as FF FF
    // 00. Likewise 65535 needs the longest form, FF FF FF FF FF 00 00.
    if (length < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFF) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(length));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(length));
    }
    WriteBytes(text.data(), length);
}

void Archive::WriteHeader(std::uint32_t magic, std::uint16_t version) {
    WriteU32(magic);
    WriteU16(version);
}

const std::uint8_t* Archive::Take(std::size_t size) {
    if (storing_) throw ArchiveException(ArchiveException::kWriteOnly);
    // Comparing with what remains, not adding size to position_, cannot overflow for a huge size.
    // The position moves only after this check, so a failed read consumes nothing.
    if (size > Remaining()) throw ArchiveException(ArchiveException::kEndOfFile);
    const std::uint8_t* start = data_ + position_;
    position_ += size;
    return start;
}

std::uint8_t Archive::ReadU8() { return *Take(1); }

std::uint16_t Archive::ReadU16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Archive::ReadU32() {
    const std::uint8_t* p = Take(4);
    // Each byte is widened before its shift, since a byte promoted to int and shifted by 24 could
    // reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Archive::ReadBytes(void* data, std::size_t size) {
    const std::uint8_t* p = Take(size);
    // An empty read may involve null pointers, which memcpy must not be given even for zero bytes.
    if (size) std::memcpy(data, p, size);
}

std::string Archive::ReadString() {
    std::size_t length = ReadU8();
    if (length == 0xFF) {
        length = ReadU16();
        if (length == 0xFFFF) length = ReadU32();
    }
    // Take checks the length against the image before anything is allocated.
    const std::uint8_t* p = Take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

std::uint16_t Archive::ReadHeader(std::uint32_t magic, std::uint16_t newestVersion) {
    const std::uint32_t storedMagic = ReadU32();
    const std::uint16_t version = ReadU16();
    // Older versions pass: with newestVersion 3, a stored 2 is returned for the caller to act on,
    // while 4 throws.
    if (storedMagic != magic || version > newestVersion) throw ArchiveException(ArchiveException::kBadIndex);
    return version;
}
