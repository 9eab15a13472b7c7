// The open policy for every policy and state of the document in the main window.
#include "app/OpenPolicy.h"

#include <gtest/gtest.h>

namespace {

// Checks the choice between opening in the current window, starting a new instance and activating
// a window, by tables. A row pairs one state of the current document with the answers expected for
// policies 0 to 3, once for opening a file and once for a new document. One test runs every row
// through DecideOpen and DecideNew; the other feeds both functions policy numbers outside that
// range.
constexpr OpenAction H = OpenAction::kOpenHere;
constexpr OpenAction N = OpenAction::kNewInstance;
constexpr OpenAction A = OpenAction::kActivate;

struct PolicyRow {
    const char* name;
    TxOpenState state;
    // The index is the policy number, so the order of the four answers carries meaning.
    OpenAction open[4];   // policies 0..3
    OpenAction fresh[4];  // the same for a new document
};

//                                    document samePath modified hasPath
const PolicyRow kRows[] = {
    {"no document", {false, false, false, false}, {H, H, H, H}, {H, H, H, H}},
    {"untitled unmodified", {true, false, false, false}, {H, N, H, H}, {H, N, H, H}},
    {"untitled after a keystroke", {true, false, true, false}, {H, N, N, N}, {H, N, N, N}},
    {"saved file unmodified", {true, false, false, true}, {H, N, H, N}, {H, N, H, N}},
    {"saved file modified", {true, false, true, true}, {H, N, N, N}, {H, N, N, N}},
    {"same file", {true, true, false, true}, {A, A, A, A}, {H, N, H, N}},
    {"same file modified", {true, true, true, true}, {A, A, A, A}, {H, N, N, N}},
};

TEST(OpenPolicy, TableOfPoliciesAndStates) {
    for (const PolicyRow& row : kRows) {
        for (int policy = 0; policy < 4; ++policy) {
            EXPECT_EQ(DecideOpen(policy, row.state), row.open[policy]) << row.name << ", policy " << policy;
            // samePath makes no difference to a new document: the two same-file rows expect here
            // what the two saved-file rows expect, and kActivate never appears.
            EXPECT_EQ(DecideNew(policy, row.state), row.fresh[policy]) << row.name << ", new, policy " << policy;
        }
    }
}

TEST(OpenPolicy, UnknownPoliciesOpenHere) {
    // For this state policies 1 to 3 all answer kNewInstance, so kOpenHere can only come from the
    // handling of the unknown number.
    const TxOpenState modified{true, false, true, true};
    for (int policy : {-1, 4, 1000}) {
        EXPECT_EQ(DecideOpen(policy, modified), H) << policy;
        EXPECT_EQ(DecideNew(policy, modified), H) << policy;
    }
}

}  // namespace
