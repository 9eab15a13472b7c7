// Objects stored whole in the profile as chunked archive images.
#include "settings/ProfileBlob.h"

#include "base/ProfileStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns the archive image a serialiser produces into a size value plus numbered chunks in the
// profile, and back. Both directions build their value names with the same two helpers, so a blob
// is found again only under the section and name it was stored with. Storing completes the image
// in memory before it touches the store, and loading reassembles and checks the whole image before
// the serialiser sees a byte of it.
std::string SizeName(const char* name) { return std::string(name) + "Size"; }

std::string ChunkName(const char* name, std::size_t index) { return std::string(name) + "Data" + std::to_string(index); }

bool StoreBlob(ProfileStore& profile, const char* section, const char* name, const ProfileSerializer& serializer) {
    Archive archive;
    try {
        serializer(archive);
    } catch (const std::exception&) {
        return false;
    }
    const std::vector<std::uint8_t>& image = archive.Image();
    // The reader refuses anything above this size, so a larger image is turned down before it
    // replaces what is stored.
    if (image.size() > kProfileBlobMaxSize) return false;
    if (!profile.SetInt(section, SizeName(name).c_str(), static_cast<std::uint32_t>(image.size()))) return false;
    // 2500 bytes become Data0 and Data1 of 1024 bytes and Data2 of 452. Chunks left from a longer
    // earlier image stay in the store, where the size value keeps the reader from reaching them.
    // An empty image writes size 0 alone.
    for (std::size_t offset = 0, index = 0; offset < image.size(); offset += kProfileBlobChunk, ++index) {
        const std::size_t length = std::min(kProfileBlobChunk, image.size() - offset);
        if (!profile.SetBinary(section, ChunkName(name, index).c_str(), image.data() + offset, length)) return false;
    }
    return true;
}

bool LoadBlob(ProfileStore& profile, const char* section, const char* name, const ProfileSerializer& serializer) {
    const auto image = ReadProfileBlobImage(profile, section, name);
    if (!image) return false;
    Archive archive(image->data(), image->size());
    try {
        serializer(archive);
    } catch (const std::exception&) {
        // The object may be half filled when its serialiser throws, so the caller must set all its
        // defaults.
        return false;
    }
    return true;
}

}  // namespace

bool ProfileBlob(const char* name, const ProfileSerializer& serializer, bool store, const char* section,
                 ProfileStore* profile) {
    ProfileStore& target = profile ? *profile : ActiveProfileStore();
    const char* where = section ? section : "Workspace";
    return store ? StoreBlob(target, where, name, serializer) : LoadBlob(target, where, name, serializer);
}

std::optional<std::vector<std::uint8_t>> ReadProfileBlobImage(ProfileStore& profile, const char* section,
                                                              const char* name) {
    // A missing size and a stored 0 are treated alike: there is no blob.
    const std::uint32_t size = profile.GetInt(section, SizeName(name).c_str()).value_or(0);
    if (size == 0 || size > kProfileBlobMaxSize) return std::nullopt;
    // Grown chunk by chunk, so a damaged size costs no more memory than the chunks really there.
    std::vector<std::uint8_t> image;
    for (std::size_t index = 0; image.size() < size; ++index) {
        const std::size_t expected = std::min<std::size_t>(kProfileBlobChunk, size - image.size());
        const auto chunk = profile.GetBinary(section, ChunkName(name, index).c_str());
        if (!chunk || chunk->size() != expected) return std::nullopt;
        image.insert(image.end(), chunk->begin(), chunk->end());
    }
    return image;
}
