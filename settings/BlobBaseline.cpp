// Profile blobs written back only when this process changed them or what it read was not sound.
#include "settings/BlobBaseline.h"

#include "base/Archive.h"

#include <exception>

namespace {

// Runs the serializer on a fresh in-memory archive, so a state can be compared without touching
// the store. A serializer that throws gives nullopt, and two such results compare equal.
std::optional<std::vector<std::uint8_t>> StateImage(const ProfileSerializer& serializer) {
    Archive archive;
    try {
        serializer(archive);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return archive.Image();
}

}  // namespace

BlobBaseline::BlobBaseline(const char* section, const char* name)
    : section_(section ? section : "Workspace"), name_(name) {}

bool BlobBaseline::Load(ProfileStore& profile, const ProfileSerializer& serializer) {
    // The raw image is kept even if the object cannot be read from it, because NeedsWrite later
    // checks whether the store still holds it.
    storedImage_ = ReadProfileBlobImage(profile, section(), name());
    lost_ = !ProfileBlob(name(), serializer, false, section(), &profile);
    return !lost_;
}

void BlobBaseline::Remember(const ProfileSerializer& serializer) {
    stateImage_ = StateImage(serializer);
    remembered_ = true;
}

bool BlobBaseline::NeedsWrite(ProfileStore& profile, const ProfileSerializer& serializer) const {
    if (!remembered_ || StateImage(serializer) != stateImage_) return true;
    // After a damaged blob and a fall back to defaults the two images differ, so the defaults are
    // written, unless another process has replaced the blob since.
    return storedImage_ != stateImage_ && ReadProfileBlobImage(profile, section(), name()) == storedImage_;
}

bool BlobBaseline::Store(ProfileStore& profile, const ProfileSerializer& serializer) {
    // A failed write leaves the baseline as it was, so a later StoreIfNeeded tries again.
    if (!ProfileBlob(name(), serializer, true, section(), &profile)) return false;
    Remember(serializer);
    storedImage_ = stateImage_;
    lost_ = false;
    return true;
}

bool BlobBaseline::StoreIfNeeded(ProfileStore& profile, const ProfileSerializer& serializer) {
    return !NeedsWrite(profile, serializer) || Store(profile, serializer);
}
