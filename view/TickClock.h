// Tick-count comparisons that survive the 32-bit wrap of the millisecond counter.
#pragma once

#include <cstdint>

// Whether tick `at` has come by `now` (at most 2^31 ms apart).
inline bool TickReached(std::uint32_t now, std::uint32_t at) {
    return static_cast<std::int32_t>(now - at) >= 0;
}

// Lets an event through at most once per interval; the first one always passes.
class TxRateGate {
public:
    explicit TxRateGate(std::uint32_t intervalMs) : interval(intervalMs) {}
    bool Pass(std::uint32_t now) {
        if (passed && static_cast<std::uint32_t>(now - last) < interval) return false;
        passed = true;
        last = now;
        return true;
    }

private:
    std::uint32_t interval;
    std::uint32_t last = 0;
    bool passed = false;
};

// A deadline that may be unset: a tick value of its own means "none" no longer.
class TxDeadline {
public:
    void Set(std::uint32_t at) {
        until = at;
        armed = true;
    }
    void Clear() { armed = false; }
    bool IsSet() const { return armed; }
    bool Expired(std::uint32_t now) const { return armed && TickReached(now, until); }
    std::uint32_t At() const { return until; }

private:
    std::uint32_t until = 0;
    bool armed = false;
};
