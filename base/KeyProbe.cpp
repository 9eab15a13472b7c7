// Which key probe portable code uses.
#include "base/KeyProbe.h"

namespace os {

namespace {
KeyProbe g_probe = nullptr;
}

bool IsKeyDown(ProbeKey key) { return g_probe ? g_probe(key) : SystemIsKeyDown(key); }

KeyProbe SetKeyProbe(KeyProbe probe) {
    KeyProbe previous = g_probe ? g_probe : &SystemIsKeyDown;
    g_probe = probe;
    return previous;
}

}  // namespace os
