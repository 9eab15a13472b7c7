// The expected texts of the end-to-end replace-all cases are sed's own output for their input.
// Native builds only.
#ifndef _WIN32

#include "support/PeerFilter.h"
#include "support/SedReplaceCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SedCasesPeer, ExpectedTextsAreSedOutput) {
    for (const sed_cases::Case& c : sed_cases::kCases) {
        EXPECT_EQ(PeerFilter(std::string("sed -E '") + c.sedScript + "'", sed_cases::kInput), c.expected) << c.name;
    }
}

}  // namespace

#endif
