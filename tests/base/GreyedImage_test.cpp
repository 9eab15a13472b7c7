// Greyed button images: which pixels become shadow, highlight and background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GreyedImage.h"

namespace {

// Compares greyed button images with expected pictures, both drawn as rows of letters. Pixels
// turns a picture into colours, GreyedImages works on the whole strip of side by side images, and
// Letters turns the result back, so a failure prints as a readable picture. A drawn pixel becomes
// shadow and lights the pixel one right and one below, unless that one is drawn itself or lies
// outside the same image.
constexpr std::uint32_t kGrey = 0xC0C0C0, kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0xE0C000;
// The highlight differs from white by one, so white carried over from the picture would not pass
// for a highlight.
constexpr std::uint32_t kShadow = 0x808080, kHighlight = 0xFFFFFE;

// Pictures as rows of letters: '.' grey background, 'k' black, 'w' white, 'y' yellow; results
// 's' shadow, 'h' highlight, '.' background.
std::vector<std::uint32_t> Pixels(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows) {
        for (char c : row) pixels.push_back(c == 'k' ? kBlack : c == 'w' ? kWhite : c == 'y' ? kYellow : kGrey);
    }
    return pixels;
}

std::vector<std::string> Letters(const std::vector<std::uint32_t>& pixels, int width) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The strip is one flat list; a new row starts at each multiple of the width, which must
        // not be zero.
        if (i % width == 0) rows.emplace_back();
        // Any colour other than the three allowed ones shows as '?', which no expected picture
        // contains.
        rows.back() += pixels[i] == kShadow ? 's' : pixels[i] == kHighlight ? 'h' : pixels[i] == kGrey ? '.' : '?';
    }
    return rows;
}

TEST(GreyedImage, DarkPixelsEmbossWithinTheirOwnImage) {
    struct Case {
        const char* name;
        // The width of one image. In ".k.k" with cells of 2, the dot in column 1 would light
        // column 2, but that belongs to the next image and stays background.
        int cellWidth;
        std::vector<std::string> picture;
        std::vector<std::string> greyed;
    } cases[] = {
        {"one dot", 4, {"....", ".k..", "...."}, {"....", ".s..", "..h."}},
        {"a diagonal shades itself", 4, {"k...", ".k..", "...."}, {"s...", ".s..", "..h."}},
        {"white and grey are background, yellow is drawn", 4, {"kwy.", "....", "...."}, {"s.s.", ".h.h", "...."}},
        {"no highlight into the next image", 2, {".k.k", "...."}, {".s.s", "...."}},
        {"the bottom row has none below it", 3, {"...", "k.."}, {"...", "s.."}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(c.picture[0].size());
        const int height = static_cast<int>(c.picture.size());
        const auto greyed = GreyedImages(Pixels(c.picture), width, height, c.cellWidth, kGrey, kShadow, kHighlight);
        EXPECT_EQ(Letters(greyed, width), c.greyed) << c.name;
    }
}

TEST(GreyedImage, AShortStripGivesOnlyBackground) {
    // A 2 by 2 strip needs 4 pixels and gets 2. The result has the length of the input, all
    // background, and nothing past its end is read as a picture.
    const auto greyed = GreyedImages({kBlack, kBlack}, 2, 2, 2, kGrey, kShadow, kHighlight);
    EXPECT_EQ(greyed, (std::vector<std::uint32_t>{kGrey, kGrey}));
}

}  // namespace
