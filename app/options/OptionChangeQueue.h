// The change messages the option pages queue while the sheet is open: each private message with
// the OR of the flag bits asked for, delivered once after OK.
#pragma once

#include <map>

class OptionChangeQueue {
public:
    // ORs flags into the message's entry, creating it.
    void Queue(unsigned message, unsigned flags) { entries_[message] |= flags; }
    bool Has(unsigned message) const { return entries_.count(message) != 0; }
    // The queued flags, 0 when the message was not queued.
    unsigned Flags(unsigned message) const {
        auto found = entries_.find(message);
        return found == entries_.end() ? 0 : found->second;
    }
    void Remove(unsigned message) { entries_.erase(message); }
    const std::map<unsigned, unsigned>& Entries() const { return entries_; }

private:
    std::map<unsigned, unsigned> entries_;
};
