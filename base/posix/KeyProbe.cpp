// Keys on POSIX: there is no keyboard state to ask, so no key is down unless a probe says so.
#include "base/KeyProbe.h"

namespace os {

bool SystemIsKeyDown(ProbeKey) { return false; }

}  // namespace os
