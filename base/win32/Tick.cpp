// The tick count on Windows.
#include "base/Tick.h"

#include <windows.h>

namespace os {

std::uint32_t SystemTickCount() { return GetTickCount(); }

}  // namespace os
