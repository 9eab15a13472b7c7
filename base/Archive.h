// The serialisation archive over a memory image: little-endian integers, length-prefixed strings,
// per-object magic and version, in the byte layout the stored settings blobs use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// Raised by a load that cannot go on; a blob load that sees it falls back to defaults.
class ArchiveException : public std::exception {
public:
    // The framework's archive exception causes.
    enum Cause { kGeneric = 1, kReadOnly = 2, kEndOfFile = 3, kWriteOnly = 4, kBadIndex = 5 };

    explicit ArchiveException(Cause cause) : cause_(cause) {}
    Cause cause() const { return cause_; }
    const char* what() const noexcept override;

private:
    Cause cause_;
};

// One archive either stores into its own growing image or loads from bytes it does not own.
// Serialisers take an Archive& and ask IsStoring(), so one function both writes and reads an object.
class Archive {
public:
    // A storing archive with an empty image.
    Archive();
    // A loading archive over size bytes at data; the bytes must outlive the archive.
    Archive(const void* data, std::size_t size);

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
    void WriteBytes(const void* data, std::size_t size);
    // Length prefix (one byte below 255; else FF and 16 bits below FFFF; else FF FFFF and 32 bits),
    // then the bytes without a terminator.
    void WriteString(const std::string& text);
    // A 32-bit magic and a 16-bit version, the start of every stored object.
    void WriteHeader(std::uint32_t magic, std::uint16_t version);

    // Reads throw ArchiveException(kEndOfFile) when the image has fewer bytes than asked for.
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    void ReadBytes(void* data, std::size_t size);
    std::string ReadString();
    // Reads a header written by WriteHeader and returns its version; a different magic or a
    // version above newestVersion throws ArchiveException(kBadIndex).
    std::uint16_t ReadHeader(std::uint32_t magic, std::uint16_t newestVersion);

    // What a storing archive has written so far.
    const std::vector<std::uint8_t>& Image() const { return image_; }
    // Bytes a loading archive has not read yet.
    std::size_t Remaining() const { return size_ - position_; }

private:
    void RequireStoring() const;
    const std::uint8_t* Take(std::size_t size);

    bool storing_;
    std::vector<std::uint8_t> image_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};
