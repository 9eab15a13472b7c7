#include "support/HeaderBandInk.h"

#include <gtest/gtest.h>

void ExpectTheNameGivesWayToTheRightText(const std::vector<bool>& shortName, const std::vector<bool>& longName,
                                         int minBlank) {
    ASSERT_EQ(shortName.size(), longName.size());
    const int width = static_cast<int>(shortName.size());
    // The right text starts after the widest blank of the short name's band.
    int gapStart = 0, gapLength = 0;
    for (int x = 0, run = 0; x < width; ++x) {
        run = shortName[x] ? 0 : run + 1;
        if (shortName[x] || run <= gapLength) continue;
        gapLength = run;
        gapStart = x - run + 1;
    }
    const int rightStart = gapStart + gapLength;
    ASSERT_GT(rightStart, width / 2);
    int inkBefore = 0;
    for (int x = 0; x < rightStart; ++x) inkBefore += longName[x];
    EXPECT_GT(inkBefore, width / 4) << "the long name fills the band";
    int blankBefore = 0;
    while (blankBefore < rightStart && !longName[rightStart - 1 - blankBefore]) ++blankBefore;
    EXPECT_GE(blankBefore, minBlank) << "the name runs into the right text";
    EXPECT_LT(blankBefore, rightStart / 3);
    for (int x = rightStart; x < width; ++x) EXPECT_EQ(longName[x], shortName[x]) << "column " << x;
}
