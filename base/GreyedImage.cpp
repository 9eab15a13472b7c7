// Greyed button images: the drawing embossed in shadow and highlight.
#include "base/GreyedImage.h"

#include <cstddef>

namespace {

// Embosses a strip of button images by one rule: what is darker than the transparent colour turns
// to shadow, and bare pixels down-right of it turn to highlight. Luminance gives the 0 to 255
// brightness that rule compares.
int Luminance(std::uint32_t rgb) {
    return (static_cast<int>((rgb >> 16) & 0xFF) * 30 + static_cast<int>((rgb >> 8) & 0xFF) * 59 +
            static_cast<int>(rgb & 0xFF) * 11) / 100;
}

}  // namespace

std::vector<std::uint32_t> GreyedImages(const std::vector<std::uint32_t>& pixels, int width, int height,
                                        int cellWidth, std::uint32_t transparent, std::uint32_t shadow,
                                        std::uint32_t highlight) {
    // Starting out all transparent, the loops need write only shadow and highlight.
    std::vector<std::uint32_t> out(pixels.size(), transparent);
    if (width <= 0 || height <= 0 || cellWidth <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
        return out;
    }
    const int background = Luminance(transparent);
    auto drawn = [&](int x, int y) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return p != transparent && Luminance(p) < background;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!drawn(x, y)) continue;
            out[static_cast<std::size_t>(y) * width + x] = shadow;
            // With cellWidth 16, x = 15 is an image's last column: 16 % 16 is 0, so no highlight
            // spills into the neighbour.
            const bool roomRight = (x + 1) % cellWidth != 0 && x + 1 < width;
            // The bounds come first, as drawn does not check them; a drawn neighbour stays shadow.
            if (roomRight && y + 1 < height && !drawn(x + 1, y + 1)) {
                out[static_cast<std::size_t>(y + 1) * width + x + 1] = highlight;
            }
        }
    }
    return out;
}
