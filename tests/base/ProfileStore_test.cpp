// The memory profile store: kinds, names and the process-wide active store.
#include "base/MemoryProfileStore.h"

#include <gtest/gtest.h>

namespace {

// Checks the in-memory store through its setters and getters, then installs one as the
// process-wide active store. A getter's result compares equal to the stored value, and tests false
// when the name is absent or holds another kind. The tests build their own stores, so no value
// passes from one to the next.
TEST(MemoryProfileStore, KeepsEachKindAndAnswersOnlyForThatKind) {
    MemoryProfileStore store;
    EXPECT_TRUE(store.SetInt("Settings", "Number", 0xFFFFFFFF));
    EXPECT_TRUE(store.SetString("Settings", "Text", "> "));
    const std::uint8_t bytes[] = {0, 1, 2};
    EXPECT_TRUE(store.SetBinary("Settings", "Data", bytes, sizeof bytes));

    EXPECT_EQ(store.GetInt("Settings", "Number"), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetString("Settings", "Text"), std::string("> "));
    EXPECT_EQ(store.GetBinary("Settings", "Data"), (std::vector<std::uint8_t>{0, 1, 2}));

    EXPECT_FALSE(store.GetString("Settings", "Number"));
    EXPECT_FALSE(store.GetInt("Settings", "Text"));
    EXPECT_FALSE(store.GetBinary("Settings", "Text"));
    EXPECT_FALSE(store.GetInt("Workspace", "Number"));
}

TEST(MemoryProfileStore, NamesIgnoreAsciiCaseAndDoNotRunTogether) {
    MemoryProfileStore store;
    store.SetInt("Settings", "LineTerm", 5);
    EXPECT_EQ(store.GetInt("SETTINGS", "lineterm"), 5u);
    store.SetInt("ab", "c", 1);
    // If section and key were simply joined, "ab"+"c" and "a"+"bc" would be one entry; this lookup
    // has to miss.
    EXPECT_FALSE(store.GetInt("a", "bc"));
}

TEST(MemoryProfileStore, StringsEndAtTheirFirstNul) {
    MemoryProfileStore store;
    // The explicit length 5 carries the inner NUL into the argument; the bare literal would
    // already end at "ab".
    store.SetString("S", "K", std::string("ab\0cd", 5));
    EXPECT_EQ(store.GetString("S", "K"), std::string("ab"));
}

TEST(MemoryProfileStore, DeleteAndReadOnlyReportTheirResult) {
    MemoryProfileStore store;
    store.SetInt("S", "K", 1);
    EXPECT_TRUE(store.DeleteValue("S", "K"));
    EXPECT_FALSE(store.DeleteValue("S", "K"));
    store.SetReadOnly(true);
    EXPECT_FALSE(store.SetInt("S", "K", 1));
    // The key was deleted above, so a miss here shows that the refused write stored nothing.
    EXPECT_FALSE(store.GetInt("S", "K"));
}

TEST(ActiveProfileStore, ScopeInstallsAndRestores) {
    ProfileStore& before = ActiveProfileStore();
    MemoryProfileStore store;
    {
        ProfileStoreScope scope(store);
        EXPECT_EQ(&ActiveProfileStore(), &store);
    }
    EXPECT_EQ(&ActiveProfileStore(), &before);
}

}  // namespace
