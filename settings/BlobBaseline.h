// What this process read of one profile blob, so that its exit writes the blob only when it
// changed the object itself, or when the store still holds what was read and that is not the
// image of the state it gave (missing, damaged, of another version, cut or with bytes over);
// another running copy of the program may have written its own meanwhile.
#pragma once

#include "settings/ProfileBlob.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BlobBaseline {
public:
    // Section null means "Workspace".
    BlobBaseline(const char* section, const char* name);

    // Reads the blob into the object; false tells the caller to fall back to its defaults, then
    // to call Remember.
    bool Load(ProfileStore& profile, const ProfileSerializer& serializer);
    // Takes the object's state as the one read: what the store gave, or the defaults.
    void Remember(const ProfileSerializer& serializer);

    // The object's state differs from the one remembered, or the store still holds what was read
    // and that differs from the remembered state's image. A baseline never remembered always
    // needs the write.
    bool NeedsWrite(ProfileStore& profile, const ProfileSerializer& serializer) const;
    // Writes the blob now and remembers the state written.
    bool Store(ProfileStore& profile, const ProfileSerializer& serializer);
    // Store when NeedsWrite; true when nothing was needed.
    bool StoreIfNeeded(ProfileStore& profile, const ProfileSerializer& serializer);
    // The last Load found nothing it could read (the blob missing or damaged), and no Store has
    // written a sound one since.
    bool Lost() const { return lost_; }

    const char* section() const { return section_.c_str(); }
    const char* name() const { return name_.c_str(); }

private:
    std::string section_;
    std::string name_;
    bool remembered_ = false;
    bool lost_ = false;
    std::optional<std::vector<std::uint8_t>> storedImage_;  // what the store held when read
    std::optional<std::vector<std::uint8_t>> stateImage_;   // the object's image when remembered
};
