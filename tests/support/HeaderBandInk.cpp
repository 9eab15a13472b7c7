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

void ExpectTheRightTextGivesWayInsideTheBand(const HeaderRowInk& row, int minBlank) {
    const int width = static_cast<int>(row.ink.size());
    ASSERT_TRUE(row.bandLeft >= 0 && row.bandLeft < row.bandRight && row.bandRight <= width);
    // Edges of glyphs smoothed into the paper may reach a pixel or two beyond the area.
    const int slack = 2;
    const int areaLeft = row.bandLeft + row.inset, areaRight = row.bandRight - row.inset;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        if (!row.ink[x]) continue;
        if (first < 0) first = x;
        last = x;
    }
    ASSERT_GE(first, 0) << "no ink in the band";
    EXPECT_GE(first, areaLeft - slack) << "drawn left of the band's text area";
    EXPECT_LT(last, areaRight + slack) << "drawn right of the band's text area";
    // A glyph's own blank beside its ink (the dots of "..." have the most) is a small part of the
    // area. The right text is placed by its measured width, and the print queue's page draws a long
    // double-byte run a few hundredths narrower than the printer measures it.
    const int area = areaRight - areaLeft;
    EXPECT_LE(first, areaLeft + area / 50) << "the name starts at the area's left";
    EXPECT_GE(last, areaRight - area / 20) << "the right text ends at the area's right";
    // The widest blank between the first and the last ink parts the name from the right text.
    int gapStart = 0, gapLength = 0;
    for (int x = first, run = 0; x <= last; ++x) {
        run = row.ink[x] ? 0 : run + 1;
        if (run <= gapLength) continue;
        gapLength = run;
        gapStart = x - run + 1;
    }
    EXPECT_GE(gapLength, minBlank) << "no blank between the name and the right text";
    EXPECT_LT(gapStart - first, area / 8) << "the name keeps only a little of the band";
    int rightInk = 0;
    for (int x = gapStart + gapLength; x <= last; ++x) rightInk += row.ink[x];
    EXPECT_GT(rightInk * 2, last - gapStart - gapLength) << "the right text fills the rest of the band";
}
