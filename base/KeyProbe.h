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

}  // namespace os
