// A window the program places itself moved inside the work area.
#include "app/WindowFit.h"

#include <string>

#include <gtest/gtest.h>

namespace {

bool Same(const TxRect& a, const TxRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const TxRect& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "}";
}

struct FitCase {
    const char* name;
    TxRect window;
    TxRect area;
    TxRect expected;
};

// The colour page's file dialog centred on a sheet at the screen's top left was 565 wide at x = -58.
const FitCase kFitCases[] = {
    {"inside stays", {100, 50, 665, 450}, {0, 0, 1024, 738}, {100, 50, 665, 450}},
    {"off the left", {-58, 40, 507, 440}, {0, 0, 1024, 738}, {0, 40, 565, 440}},
    {"off the top", {200, -30, 500, 170}, {0, 0, 1024, 738}, {200, 0, 500, 200}},
    {"off the right", {900, 100, 1465, 500}, {0, 0, 1024, 738}, {459, 100, 1024, 500}},
    {"under the task bar", {100, 600, 400, 800}, {0, 0, 1024, 738}, {100, 538, 400, 738}},
    {"off two edges", {700, 500, 1200, 900}, {0, 0, 800, 570}, {300, 170, 800, 570}},
    {"wider and taller than the area", {-100, -100, 900, 700}, {0, 0, 800, 600}, {0, 0, 1000, 800}},
    {"area with an offset", {-1300, 10, -1000, 110}, {-1280, 30, 0, 1024}, {-1280, 30, -980, 130}},
};

TEST(WindowFit, KeepsTheWindowInsideTheArea) {
    for (const FitCase& row : kFitCases) {
        const TxRect moved = KeepWithin(row.window, row.area);
        EXPECT_TRUE(Same(moved, row.expected)) << row.name << ": " << Show(moved);
    }
}

}  // namespace
