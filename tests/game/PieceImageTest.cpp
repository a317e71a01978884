// Reading the pieces' BMP files and scaling them to a square.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout/PieceImage.h"

namespace {

void Put32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

void Put16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFFu);
    bytes += static_cast<char>(value >> 8);
}

// Bmp writes a BMP file of the given pixels (rows as stored: bottom-up for a
// positive height), bits per pixel and compression.
std::string Bmp(int width, int height, const std::vector<std::uint32_t>& stored, std::uint16_t bits = 32,
                std::uint32_t compression = 0) {
    std::string bytes = "BM";
    Put32(bytes, static_cast<std::uint32_t>(54 + stored.size() * 4));
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(width));
    Put32(bytes, static_cast<std::uint32_t>(height));
    Put16(bytes, 1);
    Put16(bytes, bits);
    Put32(bytes, compression);
    for (int i = 0; i < 5; ++i) {
        Put32(bytes, 0);
    }
    for (const std::uint32_t pixel : stored) {
        Put32(bytes, pixel);
    }
    return bytes;
}

TEST(PieceImage, ReadsRowsInBothOrdersAndKeepsPremultipliedPixels) {
    const std::vector<std::uint32_t> stored = {0xFF102030u, 0x80404040u, 0x00000000u, 0xFFFFFFFFu};
    game::PixelImage image;
    ASSERT_TRUE(game::DecodeBmp32(Bmp(2, 2, stored), image));
    ASSERT_EQ(image.Width, 2);
    ASSERT_EQ(image.Height, 2);
    // Bottom-up: the file's first row is the picture's bottom row.
    EXPECT_EQ(image.Pixels, (std::vector<std::uint32_t>{0x00000000u, 0xFFFFFFFFu, 0xFF102030u, 0x80404040u}));
    ASSERT_TRUE(game::DecodeBmp32(Bmp(2, -2, stored), image));
    EXPECT_EQ(image.Pixels, stored);
}

TEST(PieceImage, StraightAlphaIsPremultiplied) {
    // A colour byte above its alpha shows straight alpha.
    game::PixelImage image;
    ASSERT_TRUE(game::DecodeBmp32(Bmp(2, 1, {0x80FF8000u, 0xFF204060u}), image));
    EXPECT_EQ(image.Pixels[0], 0x80804000u);
    EXPECT_EQ(image.Pixels[1], 0xFF204060u);
}

TEST(PieceImage, RefusesWhatIsNotAWhole32BitPicture) {
    game::PixelImage image;
    const std::string good = Bmp(2, 2, {1, 2, 3, 4});
    EXPECT_FALSE(game::DecodeBmp32(good.substr(0, good.size() - 1), image)) << "cut short";
    EXPECT_FALSE(game::DecodeBmp32(Bmp(2, 2, {1, 2, 3, 4}, 24), image)) << "24 bits";
    EXPECT_FALSE(game::DecodeBmp32(Bmp(2, 2, {1, 2, 3, 4}, 32, 1), image)) << "run-length";
    EXPECT_FALSE(game::DecodeBmp32(Bmp(0, 2, {}), image)) << "no width";
    EXPECT_FALSE(game::DecodeBmp32("BM", image));
    std::string notBmp = good;
    notBmp[0] = 'X';
    EXPECT_FALSE(game::DecodeBmp32(notBmp, image));
    EXPECT_TRUE(image.Pixels.empty());
}

TEST(PieceImage, ScalingAveragesByArea) {
    game::PixelImage source;
    source.Width = 4;
    source.Height = 2;
    // Left half opaque white, right half transparent.
    source.Pixels = {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
    const game::PixelImage half = game::ScaleImage(source, 2, 1);
    ASSERT_EQ(half.Pixels.size(), 2u);
    EXPECT_EQ(half.Pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(half.Pixels[1], 0u);
    // Three target pixels over four: the middle one is half covered.
    const game::PixelImage thirds = game::ScaleImage(source, 3, 1);
    ASSERT_EQ(thirds.Pixels.size(), 3u);
    EXPECT_EQ(thirds.Pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(thirds.Pixels[1], 0x80808080u);
    EXPECT_EQ(thirds.Pixels[2], 0u);
    // The same size gives the same pixels; nothing for an empty target.
    EXPECT_EQ(game::ScaleImage(source, 4, 2).Pixels, source.Pixels);
    EXPECT_TRUE(game::ScaleImage(source, 0, 3).Pixels.empty());
}

TEST(PieceImage, ScaledPixelsStayPremultiplied) {
    game::PixelImage source;
    source.Width = 128;
    source.Height = 128;
    source.Pixels.resize(128 * 128);
    for (std::size_t i = 0; i < source.Pixels.size(); ++i) {
        const std::uint32_t alpha = static_cast<std::uint32_t>(i * 7 % 256);
        const std::uint32_t colour = alpha * static_cast<std::uint32_t>(i % 5) / 4;
        source.Pixels[i] = alpha << 24 | colour << 16 | colour << 8 | colour;
    }
    for (const int size : {65, 84, 111}) {
        const game::PixelImage scaled = game::ScaleImage(source, size, size);
        for (const std::uint32_t pixel : scaled.Pixels) {
            const std::uint32_t alpha = pixel >> 24;
            ASSERT_LE((pixel >> 16) & 0xFFu, alpha);
            ASSERT_LE(pixel & 0xFFu, alpha);
        }
    }
}

} // namespace
