// Which tick source portable code uses.
#include "base/Tick.h"

namespace os {

namespace {
TickSource g_source = nullptr;
}

std::uint32_t TickCount() { return g_source ? g_source() : SystemTickCount(); }

TickSource SetTickSource(TickSource source) {
    TickSource previous = g_source ? g_source : &SystemTickCount;
    g_source = source;
    return previous;
}

}  // namespace os
