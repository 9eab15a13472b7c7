// The here-document terminators of one page: each open terminator owns one of the 43 state offsets
// that no block state of its range uses, with the state in which the here-document began.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class HereDocPool {
public:
    static constexpr int kOffsetCount = 43;
    // Longest terminator name a key holds; a longer one opens no here-document.
    static constexpr std::size_t kLongestName = 255;

    // Whether an offset within a range (0-127) belongs to here-documents.
    static bool IsHereDocOffset(int offset);
    // The range offset of slot i (0-42), in the order slots are handed out.
    static int OffsetOfSlot(int slot);

    // The offset of the key (name, begin state): an existing one, else a free slot, else the
    // slot used least recently, which is given to the new key. 0 when the name is unusable.
    int Intern(std::string_view name, int beginState);
    // The begin state of the key (offset, name), or -1 when the offset holds another key.
    int Find(int offset, std::string_view name);

    int KeyCount() const { return count_; }

private:
    struct Key {
        std::string name;
        int beginState = 0;
        std::uint64_t lastUse = 0;
    };

    int SlotOfOffset(int offset) const;

    Key keys_[kOffsetCount];
    int count_ = 0;
    std::uint64_t clock_ = 0;
};
