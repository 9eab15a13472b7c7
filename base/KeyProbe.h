// Whether a key is held down at this moment, even while no messages are pumped (a long loop
// polling for Esc, Shift held at start-up); the probe can be replaced by a test.
#pragma once

namespace os {

enum class ProbeKey { Shift, Escape };

using KeyProbe = bool (*)(ProbeKey key);

// The answer of the current probe.
bool IsKeyDown(ProbeKey key);

// The OS's own answer; where the OS cannot say (POSIX) no key is down.
bool SystemIsKeyDown(ProbeKey key);

// Installs a probe and returns the previous one (null restores the system's).
KeyProbe SetKeyProbe(KeyProbe probe);

// The press of a key that stopped a long loop goes no further: the messages of it still queued,
// its repeats and its release reach no window, so that it does not also close the box or dialog
// that follows. A later press gets through. Nothing when the system does not hold the key down.
void UseUpKeyPress(ProbeKey key);

}  // namespace os
