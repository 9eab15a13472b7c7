// The second click of a double click begun on a pop-up: inside the time and the rectangle it is
// the pop-up's, outside them it is a click of its own.
#include <gtest/gtest.h>

#include "view/ClickTail.h"

namespace {

struct TailCase {
    const char* name;
    std::uint32_t armedAt;
    std::uint32_t pressAt;
    int dx, dy;
    bool taken;
};

class ClickTailCases : public ::testing::TestWithParam<TailCase> {};

TEST_P(ClickTailCases, TheSecondPressIsTakenOnlyInsideTheDoubleClickTimeAndRectangle) {
    const TailCase& c = GetParam();
    TxClickTail tail;
    // 500 ms and a 4 x 4 rectangle, the system's defaults.
    tail.Arm(c.armedAt, 300, 200, 500, 4, 4);
    EXPECT_EQ(tail.TakesPress(c.pressAt, 300 + c.dx, 200 + c.dy), c.taken);
    EXPECT_EQ(tail.TakesRelease(), c.taken);
    // Spent: a third press and its release are the view's.
    EXPECT_FALSE(tail.TakesPress(c.pressAt + 1, 300, 200));
    EXPECT_FALSE(tail.TakesRelease());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTailCases,
    ::testing::Values(TailCase{"SamePointSoon", 1000, 1200, 0, 0, true},
                      TailCase{"AtTheTimeLimit", 1000, 1500, 0, 0, true},
                      TailCase{"TooLate", 1000, 1501, 0, 0, false},
                      TailCase{"AtTheRectanglesEdge", 1000, 1100, 2, -2, true},
                      TailCase{"RightOfTheRectangle", 1000, 1100, 3, 0, false},
                      TailCase{"BelowTheRectangle", 1000, 1100, 0, 3, false},
                      TailCase{"AcrossTheTickWrap", 0xFFFFFF00u, 0x00000010u, 0, 0, true},
                      TailCase{"StampedBeforeTheFirst", 1000, 999, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickTail, NothingIsTakenBeforeAPopupArmsIt) {
    TxClickTail tail;
    EXPECT_FALSE(tail.TakesRelease());
    EXPECT_FALSE(tail.TakesPress(10, 0, 0));
    EXPECT_FALSE(tail.TakesRelease());
}

}  // namespace
