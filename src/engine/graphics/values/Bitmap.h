#pragma once

#include "engine/base/Math.h"
#include "engine/base/io/Bytes.h"

#include <span>
#include <vector>

namespace Engine {

/// Colour is not multiplied by alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// The nearest; light beyond white is white.
    static Pixel Of(Color color);

    bool operator==(const Pixel&) const = default;
};

/// Pixels in main memory. Like the screen, it has its origin at the lower left, and its bottom row comes first.
class Bitmap {
public:
    static constexpr int LongestSide = 8192;

    Bitmap() = default;

    /// Throws for a side that is negative or too long.
    Bitmap(int width, int height, Pixel fill = {});

    /// A PNG or JPEG file, or the first frame of a GIF file. Throws for anything else. Any thread may decode.
    static Bitmap Decode(ByteView file);
    Bytes EncodePng() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<Pixel> Pixels() { return m_pixels; }
    std::span<const Pixel> Pixels() const { return m_pixels; }
    Pixel& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    const Pixel& At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }

    /// `patch` must lie within this bitmap when its lower left corner is at (x, y).
    void Paste(int x, int y, const Bitmap& patch);

    bool operator==(const Bitmap&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

} // namespace Engine
