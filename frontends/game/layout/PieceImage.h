// PieceImage: the pieces' 32-bit pictures with alpha as plain pixel arrays:
// reading a 32-bit BMP file, turning straight alpha into premultiplied alpha
// for AlphaBlend, and scaling down to the size of a square by averaging.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// Pixels top row first, each 0xAARRGGBB with the colour premultiplied by alpha.
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// DecodeBmp32 reads an uncompressed (or BI_BITFIELDS) 32-bit BMP file, rows
// stored bottom-up or top-down; false for anything else or a short file.
// Straight alpha is premultiplied, an image already premultiplied is kept.
bool DecodeBmp32(std::string_view bytes, PixelImage& image);

// ScaleImage scales to width x height by averaging every source pixel that
// covers a target pixel (by area), so that a large picture stays sharp small.
PixelImage ScaleImage(const PixelImage& source, int width, int height);

} // namespace game
