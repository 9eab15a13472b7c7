// Objects stored whole in the profile: an archive image kept as an integer "<name>Size" and
// binary chunks "<name>Data0", "<name>Data1", ... of at most 1024 bytes each.
#pragma once

#include "base/Archive.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class ProfileStore;

using ProfileSerializer = std::function<void(Archive&)>;

constexpr std::size_t kProfileBlobChunk = 1024;
// A larger size value is taken as damage, not as a blob to read.
constexpr std::size_t kProfileBlobMaxSize = 16u << 20;

// Stores (store true) or loads one blob in section (null: "Workspace") of the store (null: the
// active one). A store writes nothing when the serialiser throws. A load runs the serialiser
// only once every chunk is there with its exact length. Returns true on success; false tells a
// loading caller to fall back to its defaults.
bool ProfileBlob(const char* name, const ProfileSerializer& serializer, bool store, const char* section = nullptr,
                 ProfileStore* profile = nullptr);

// The stored image of one blob when its size value and every chunk are there with their exact
// lengths; nothing when it is missing or incomplete.
std::optional<std::vector<std::uint8_t>> ReadProfileBlobImage(ProfileStore& profile, const char* section,
                                                              const char* name);

// The same for an object with a member Serialize(Archive&).
template <class Object>
bool ProfileObjectBlob(const char* section, const char* name, Object& object, bool store) {
    return ProfileBlob(name, [&object](Archive& archive) { object.Serialize(archive); }, store, section);
}
