// Keys on POSIX: there is no keyboard state to ask, so no key is down unless a probe says so,
// and no key messages to use up.
#include "base/KeyProbe.h"

namespace os {

bool SystemIsKeyDown(ProbeKey) { return false; }

void UseUpKeyPress(ProbeKey) {}

}  // namespace os
