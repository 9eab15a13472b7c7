// The millisecond tick count (wrapping at 2^32), with a source a test can replace.
#pragma once

#include <cstdint>

namespace os {

using TickSource = std::uint32_t (*)();

// Milliseconds since an arbitrary start, from the current source.
std::uint32_t TickCount();

// The OS's own count.
std::uint32_t SystemTickCount();

// Installs a source and returns the previous one (null restores the system's).
TickSource SetTickSource(TickSource source);

}  // namespace os
