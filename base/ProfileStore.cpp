// The program-wide choice of profile store.
#include "base/ProfileStore.h"

#include "base/MemoryProfileStore.h"

namespace {

// Routes settings to an installed store, or, while that pointer is null, to one memory store
// created on first use.
MemoryProfileStore& ProcessMemoryStore() {
    static MemoryProfileStore store;
    return store;
}

ProfileStore* g_activeStore = nullptr;

}  // namespace

ProfileStore& ActiveProfileStore() { return g_activeStore ? *g_activeStore : ProcessMemoryStore(); }

ProfileStore* SetActiveProfileStore(ProfileStore* store) {
    // Null when the memory store was in use, so passing the result back restores it.
    ProfileStore* previous = g_activeStore;
    g_activeStore = store;
    return previous;
}
