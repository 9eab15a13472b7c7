// The open policy.
#include "app/OpenPolicy.h"

namespace {

bool WantsNewInstance(int policy, const TxOpenState& state) {
    switch (policy) {
    case 1: return true;
    case 2: return state.modified;
    // An untitled document is still kept from being replaced once it is modified.
    case 3: return state.modified || state.hasPath;
    default: return false;
    }
}

}  // namespace

OpenAction DecideOpen(int policy, const TxOpenState& state) {
    if (!state.hasDocument) return OpenAction::kOpenHere;
    // Comes before the policy, so even policy 1 starts no second instance for the file that is
    // already open here.
    if (state.samePath) return OpenAction::kActivate;
    return WantsNewInstance(policy, state) ? OpenAction::kNewInstance : OpenAction::kOpenHere;
}

OpenAction DecideNew(int policy, const TxOpenState& state) {
    if (!state.hasDocument) return OpenAction::kOpenHere;
    return WantsNewInstance(policy, state) ? OpenAction::kNewInstance : OpenAction::kOpenHere;
}
