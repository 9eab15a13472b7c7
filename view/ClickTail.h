// The rest of a double click whose first click a pop-up took: the second press belongs to the
// pop-up too when it comes within the double-click time and distance, and so does its release.
#pragma once

#include <cstdint>

class TxClickTail {
public:
    // The first press, at a message time and a screen point, with the system's double-click
    // time and the size of its double-click rectangle.
    void Arm(std::uint32_t time, int x, int y, std::uint32_t doubleClickTime, int width, int height);
    // Whether a press is that second press. Any press spends the tail.
    bool TakesPress(std::uint32_t time, int x, int y);
    // Whether a release ends a press this took; true once per press taken.
    bool TakesRelease();

private:
    bool armed = false;
    bool holding = false;
    std::uint32_t armedTime = 0;
    int armedX = 0;
    int armedY = 0;
    std::uint32_t limit = 0;
    int halfWidth = 0;
    int halfHeight = 0;
};
