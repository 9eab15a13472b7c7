// The stored window placement pulled onto the desktop, the rectangle stored at close and the
// bar state bits.
#include "app/FramePlacement.h"

#include <climits>

#include <gtest/gtest.h>

// Found by argument lookup: TxRect lives in the global namespace.
bool operator==(const TxRect& a, const TxRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed comparison print the rectangles' numbers.
std::ostream& operator<<(std::ostream& out, const TxRect& r) {
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

struct PlaceCase {
    const char* name;
    int stored[4];
    // How many of the stored numbers were read; with fewer than four nothing is placed and
    // expected goes unused.
    int count;
    TxRect desktop;
    bool placed;
    TxRect expected;
};

// A window too far right or below is moved back with its size kept: left 5000 becomes 1120 and top
// 5000 becomes 896 on a 1280 by 1024 desktop, and the 400 by 300 size gives 1520 and 1196. Sizes
// are raised to at least 128 by 32 and cut to the desktop. The extreme rows would overflow a plain
// int subtraction of the edges.
const PlaceCase kPlaceCases[] = {
    {"inside", {100, 50, 900, 650}, 4, {0, 0, 1280, 1024}, true, {100, 50, 900, 650}},
    {"fewer than four numbers", {100, 50, 900, 0}, 3, {0, 0, 1280, 1024}, false, {}},
    {"off to the right and below", {5000, 5000, 5400, 5300}, 4, {0, 0, 1280, 1024}, true, {1120, 896, 1520, 1196}},
    {"off to the left and above", {-900, -900, -100, -500}, 4, {0, 0, 1280, 1024}, true, {0, 0, 800, 400}},
    {"too small", {10, 10, 20, 20}, 4, {0, 0, 1280, 1024}, true, {10, 10, 138, 42}},
    {"larger than the desktop", {0, 0, 4000, 3000}, 4, {0, 0, 1280, 1024}, true, {0, 0, 1280, 1024}},
    {"desktop with an offset", {0, 0, 300, 200}, 4, {-1280, 30, 1280, 1024}, true, {0, 30, 300, 230}},
    {"extreme values", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 4, {0, 0, 1280, 1024}, true, {0, 0, 1280, 1024}},
    {"inverted extremes", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 4, {0, 0, 1280, 1024}, true, {1120, 896, 1248, 928}},
};

TEST(FramePlacement, StoredRectanglesArePulledOntoTheDesktop) {
    for (const PlaceCase& c : kPlaceCases) {
        TxRect placed;
        EXPECT_EQ(PlaceStoredWindow(c.stored, c.count, c.desktop, &placed), c.placed) << c.name;
        // On a refusal the output rectangle has no promised content, so it is not compared.
        if (c.placed) {
            EXPECT_EQ(placed, c.expected) << c.name;
        }
    }
}

struct StoreCase {
    const char* name;
    TxRect normal;
    TxRect workArea;
    int monitors;
    TxRect expected;
};

// The normal rectangle is shifted by the work area's left and top. With one monitor this happens
// even when the centre lies outside: 3000 + 60 = 3060. With two, only a centre inside the work
// area counts: (155, 210) is shifted, while the window centred at x 1600 keeps its numbers. Sums
// past INT_MAX stop there instead of wrapping.
const StoreCase kStoreCases[] = {
    {"one monitor, no offset", {10, 20, 300, 400}, {0, 0, 1280, 994}, 1, {10, 20, 300, 400}},
    {"one monitor, task bar on the left", {10, 20, 300, 400}, {60, 0, 1280, 1024}, 1, {70, 20, 360, 400}},
    {"one monitor, centre outside", {3000, 20, 3300, 400}, {60, 0, 1280, 1024}, 1, {3060, 20, 3360, 400}},
    {"two monitors, centre inside", {10, 20, 300, 400}, {60, 30, 1280, 1024}, 2, {70, 50, 360, 430}},
    {"two monitors, on the second", {1400, 20, 1800, 400}, {60, 30, 1280, 1024}, 2, {1400, 20, 1800, 400}},
    {"overflow saturates", {INT_MAX - 5, 0, INT_MAX, 10}, {100, 0, 1280, 1024}, 1, {INT_MAX, 0, INT_MAX, 10}},
};

TEST(FramePlacement, ClosingStoresTheNormalRectangleInScreenCoordinates) {
    for (const StoreCase& c : kStoreCases) {
        EXPECT_EQ(StoredWindowRect(c.normal, c.workArea, c.monitors), c.expected) << c.name;
    }
}

TEST(FramePlacement, BarStateBits) {
    // The first argument adds 2 and the second adds 1; the two mixed cases below would catch
    // swapped bits.
    EXPECT_EQ(BarState(true, true), 3);
    EXPECT_EQ(BarState(false, true), 1);
    EXPECT_EQ(BarState(true, false), 2);
    EXPECT_EQ(BarState(false, false), 0);
}

}  // namespace
