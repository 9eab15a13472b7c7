// The greyed look of a disabled button's image, made from the image itself.
#pragma once

#include <cstdint>
#include <vector>

// Pixels are 0x00RRGGBB, rows top down; the strip holds images cellWidth wide side by side. Every
// pixel darker than the transparent colour is part of the drawing: it becomes the shadow colour,
// with the highlight colour one pixel below and to the right where the drawing leaves room inside
// its image. All else becomes the transparent colour.
std::vector<std::uint32_t> GreyedImages(const std::vector<std::uint32_t>& pixels, int width, int height,
                                        int cellWidth, std::uint32_t transparent, std::uint32_t shadow,
                                        std::uint32_t highlight);
