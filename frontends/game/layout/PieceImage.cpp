// PieceImage: BMP reading and area-averaging scaling of premultiplied pixels.
#include "layout/PieceImage.h"

#include <algorithm>

namespace game {

namespace {

// Turns the bytes of a 32-bit BMP into an array of premultiplied pixels, top row first, and
// resamples such arrays to another size. The decoder reads the header through byte-wise
// little-endian helpers, refuses what it cannot index, copies the rows and premultiplies
// afterwards if the picture needs it. The scaler expects premultiplied colour, which is why it can
// average all four channels alike. It leaves its source unchanged, so one decoded picture can be
// scaled again for each new square size.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Low byte first, like Read32. Neither helper checks its position, so the caller must have made
// sure that the bytes exist.
std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

} // namespace

bool DecodeBmp32(std::string_view bytes, PixelImage& image) {
    // Cleared before any check, so that a refused file leaves an empty image and not the previous
    // picture.
    image = {};
    // 54 bytes are the 14-byte file header and the 40-byte info header; the fixed positions read
    // below end at byte 33.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    const std::uint32_t offset = Read32(bytes, 10);
    const std::uint32_t headerSize = Read32(bytes, 14);
    // A shorter header, such as the 12-byte one, lays out its fields differently, so the positions
    // below would read the wrong values.
    if (headerSize < 40) {
        return false;
    }
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
    const std::uint16_t bits = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    // BI_RGB or BI_BITFIELDS, the latter assumed with the usual BGRA masks.
    if (bits != 32 || (compression != 0 && compression != 3) || width <= 0 || height == 0 ||
        width > 4096 || height > 4096 || height < -4096) {
        return false;
    }
    // A negative height marks rows stored from the top down. The limits above keep the negation
    // from overflowing.
    const int rows = height < 0 ? -height : height;
    // Rows need no padding, as four bytes a pixel already end on a four-byte boundary. The size
    // limits keep this at 64 MiB or less.
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4;
    // The offset is compared first because the subtraction is unsigned and would wrap for an
    // offset past the end.
    if (offset > bytes.size() || bytes.size() - offset < needed) {
        return false;
    }
    image.Width = width;
    image.Height = rows;
    image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    // Premultiplied colour cannot exceed its alpha, so a single channel above it shows straight
    // alpha for the whole picture. Without such a pixel the data is kept as read.
    bool straight = false;
    for (int y = 0; y < rows; ++y) {
        // In a bottom-up file of 8 rows, y = 0 reads stored row 7.
        const int stored = height < 0 ? y : rows - 1 - y;
        for (int x = 0; x < width; ++x) {
            const std::size_t at =
                offset + (static_cast<std::size_t>(stored) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) * 4;
            const std::uint32_t pixel = Read32(bytes, at);
            const std::uint32_t alpha = Channel(pixel, 24);
            if (Channel(pixel, 16) > alpha || Channel(pixel, 8) > alpha || Channel(pixel, 0) > alpha) {
                straight = true;
            }
            image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)] = pixel;
        }
    }
    if (straight) {
        for (std::uint32_t& pixel : image.Pixels) {
            const std::uint32_t alpha = Channel(pixel, 24);
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 leaves a colour unchanged, alpha 0 makes it 0.
            const auto scaled = [&](int shift) { return (Channel(pixel, shift) * alpha + 127) / 255; };
            pixel = alpha << 24 | scaled(16) << 16 | scaled(8) << 8 | scaled(0);
        }
    }
    return true;
}

PixelImage ScaleImage(const PixelImage& source, int width, int height) {
    PixelImage target;
    if (width <= 0 || height <= 0 || source.Width <= 0 || source.Height <= 0) {
        return target;
    }
    target.Width = width;
    target.Height = height;
    target.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Each target pixel covers source.Width / width by source.Height / height
    // source pixels; coordinates are kept in units of 1 / (width * height).
    for (int ty = 0; ty < height; ++ty) {
        // In these units a source row is height tall and a target row source.Height tall, so all
        // edges are whole numbers. From 3 rows to 2, the first target row spans 0 to 3: source row
        // 0 in full (0 to 2) and half of row 1 (2 to 3).
        const long long y0 = static_cast<long long>(ty) * source.Height;
        const long long y1 = y0 + source.Height;
        for (int tx = 0; tx < width; ++tx) {
            const long long x0 = static_cast<long long>(tx) * source.Width;
            const long long x1 = x0 + source.Width;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // Starts at the source row that contains y0 and stops at the first one beginning at or
            // after y1.
            for (long long sy = y0 / height; sy * height < y1 && sy < source.Height; ++sy) {
                const long long top = std::max(y0, sy * height);
                const long long bottom = std::min(y1, (sy + 1) * height);
                const double coverY = static_cast<double>(bottom - top);
                for (long long sx = x0 / width; sx * width < x1 && sx < source.Width; ++sx) {
                    const long long left = std::max(x0, sx * width);
                    const long long right = std::min(x1, (sx + 1) * width);
                    const double cover = coverY * static_cast<double>(right - left);
                    const std::uint32_t pixel =
                        source.Pixels[static_cast<std::size_t>(sy * source.Width + sx)];
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += cover * static_cast<double>(Channel(pixel, 8 * c));
                    }
                    area += cover;
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                // Adding 0.5 makes the cast below round to nearest, and the cap at 255 keeps a
                // full channel from spilling into the next one.
                const double value = area > 0 ? sum[c] / area + 0.5 : 0;
                pixel |= static_cast<std::uint32_t>(std::min(255.0, value)) << (8 * c);
            }
            target.Pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(tx)] = pixel;
        }
    }
    return target;
}

} // namespace game
