// Here-document keys of a page, recycled least recently used first when all offsets are taken.
#include "plugins/web/HereDocPool.h"

#include <new>

namespace {

// Gives each here-document terminator a state offset, from which Find later returns the state it
// began in. Slots are filled in order; once all 43 are taken, Intern hands out the least recently
// used, by a clock that Intern and Find both advance. This array must list the very offsets that
// IsHereDocOffset accepts.
constexpr unsigned char kSlotOffsets[HereDocPool::kOffsetCount] = {
    11,  12,  13,  14,  15,  16,  17,  24,  36,  37,  38,  39,  40,  41,  42,  49,  61,  62,  63,  64,  65,  66,
    67,  74,  86,  87,  88,  89,  90,  91,  92,  99,  111, 112, 113, 114, 115, 116, 117, 124, 125, 126, 127,
};

}  // namespace

bool HereDocPool::IsHereDocOffset(int offset) {
    if (offset < 0 || offset > 127) return false;
    if (offset >= 124) return true;
    // 38 % 25 is 13, so 38 belongs; 45 % 25 is 20, so 45 does not.
    int code = offset % 25;
    return (code >= 11 && code <= 17) || (code == 24 && offset < 100);
}

int HereDocPool::OffsetOfSlot(int slot) { return kSlotOffsets[slot]; }

int HereDocPool::SlotOfOffset(int offset) const {
    for (int slot = 0; slot < count_; ++slot)
        if (kSlotOffsets[slot] == offset) return slot;
    return -1;
}

int HereDocPool::Intern(std::string_view name, int beginState) {
    if (name.empty() || name.size() > kLongestName) return 0;
    ++clock_;
    for (int slot = 0; slot < count_; ++slot) {
        if (keys_[slot].beginState == beginState && keys_[slot].name == name) {
            keys_[slot].lastUse = clock_;
            return kSlotOffsets[slot];
        }
    }
    int slot = count_;
    if (count_ == kOffsetCount) {
        slot = 0;
        for (int i = 1; i < kOffsetCount; ++i)
            if (keys_[i].lastUse < keys_[slot].lastUse) slot = i;
    }
    try {
        keys_[slot].name.assign(name);
    } catch (const std::bad_alloc&) {
        // The failed assign had no effect, so the slot still holds its old key; 0 is no
        // here-document offset.
        return 0;
    }
    keys_[slot].beginState = beginState;
    keys_[slot].lastUse = clock_;
    if (slot == count_) ++count_;
    return kSlotOffsets[slot];
}

int HereDocPool::Find(int offset, std::string_view name) {
    int slot = SlotOfOffset(offset);
    // The slot may have been given to another name since the state was stored.
    if (slot < 0 || keys_[slot].name != name) return -1;
    keys_[slot].lastUse = ++clock_;
    return keys_[slot].beginState;
}
