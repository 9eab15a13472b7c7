// Scroll-bar requests: the target of each code with the Shift and Ctrl line multipliers, and the
// status texts after a scroll.
#include <gtest/gtest.h>

#include "view/ScrollRequest.h"

namespace {

struct ScrollCase {
    const char* name;
    int code;
    bool shift;
    bool ctrl;
    int want;
};

// A window of 30 full rows and 60 visible columns at row 100, column 20, over 500 rows and
// 200 columns; the thumb stands at 250.
const ScrollCase kVertical[] = {
    {"LineUp", kScrollLineBack, false, false, 99},
    {"LineUpShift", kScrollLineBack, true, false, 96},
    {"LineUpCtrl", kScrollLineBack, false, true, 98},
    {"LineUpBoth", kScrollLineBack, true, true, 94},
    {"LineDownBoth", kScrollLineOn, true, true, 106},
    {"PageUpIsFullRows", kScrollPageBack, false, false, 70},
    {"PageDownIgnoresModifiers", kScrollPageOn, true, true, 130},
    {"Top", kScrollFirst, false, false, 0},
    {"BottomIsTheRowCount", kScrollLast, false, false, 500},
    {"Thumb", kScrollThumbTrack, false, false, 250},
    {"ThumbPosition", kScrollThumbPosition, false, false, 250},
    {"ReleaseKeeps", kScrollEnd, false, false, kScrollKeep},
    {"UnknownKeeps", 42, false, false, kScrollKeep},
};

const ScrollCase kHorizontal[] = {
    {"LineLeft", kScrollLineBack, false, false, 19},
    {"LineLeftShift", kScrollLineBack, true, false, 16},
    {"LineRightCtrl", kScrollLineOn, false, true, 22},
    {"LineRightBoth", kScrollLineOn, true, true, 26},
    {"PageIsAThird", kScrollPageOn, false, false, 40},
    {"PageLeftIsAThird", kScrollPageBack, false, false, 0},
    {"Left", kScrollFirst, false, false, 0},
    {"RightShowsTheLastColumns", kScrollLast, false, false, 140},
    {"Thumb", kScrollThumbTrack, false, false, 250},
    {"ReleaseKeeps", kScrollEnd, false, false, kScrollKeep},
};

class VerticalScroll : public ::testing::TestWithParam<ScrollCase> {};
class HorizontalScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(VerticalScroll, Target) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(VerticalScrollTarget(c.code, 100, 30, 500, 250, c.shift, c.ctrl), c.want);
}

TEST_P(HorizontalScroll, Target) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(HorizontalScrollTarget(c.code, 20, 60, 200, 250, c.shift, c.ctrl), c.want);
}

auto CaseName = [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Codes, VerticalScroll, ::testing::ValuesIn(kVertical), CaseName);
INSTANTIATE_TEST_SUITE_P(Codes, HorizontalScroll, ::testing::ValuesIn(kHorizontal), CaseName);

TEST(ScrollRequest, LineStepsWithModifiers) {
    EXPECT_EQ(ScrollLineStep(false, false), 1);
    EXPECT_EQ(ScrollLineStep(true, false), 4);
    EXPECT_EQ(ScrollLineStep(false, true), 2);
    EXPECT_EQ(ScrollLineStep(true, true), 6);
}

TEST(ScrollRequest, EdgesOfNarrowWindows) {
    // A page is at least one column; the right end of a text narrower than the window is column 0.
    EXPECT_EQ(HorizontalScrollTarget(kScrollPageOn, 5, 2, 200, 0, false, false), 6);
    EXPECT_EQ(HorizontalScrollTarget(kScrollLast, 5, 80, 40, 0, false, false), 0);
}

TEST(ScrollRequest, StatusTextsNameTheShownRange) {
    // Code page 932 bytes: the wave between the numbers is 81 60.
    EXPECT_EQ(ScrolledRowsText(0, 30), "\x83\x58\x83\x4E\x83\x8D\x81\x5B\x83\x8B\x8D\x73: 1 \x81\x60 30");
    EXPECT_EQ(ScrolledColumnsText(20, 60), "スクロール列: 21 ～ 80");
}

}  // namespace
