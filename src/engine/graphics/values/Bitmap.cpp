/*
 * Converts between picture files and rows of RGBA pixels, with SDL surfaces in between. Decode and
 * EncodePng both go through RowOf, which turns the row order round, and through Adopt, which frees
 * surfaces and turns null ones into errors.
 */
#include "engine/graphics/values/Bitmap.h"

#include "engine/base/Error.h"

#include <SDL_image.h>

#include <climits>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface Adopt(SDL_Surface* surface) {
    if (!surface) throw Error("the picture cannot be used: {}", SDL_GetError());
    return {surface, SDL_FreeSurface};
}

/// A surface has its top row first.
Pixel* RowOf(const SDL_Surface& surface, int y) {
    // In a surface 4 rows high, y = 0 gives row 3, the lowest. The pitch is in bytes and may
    // exceed the width of the pixels, hence the step through char.
    return reinterpret_cast<Pixel*>(static_cast<char*>(surface.pixels) + (surface.h - 1 - y) * surface.pitch);
}

/// The bytes may be a stranger's, so the library's many other decoders are kept away from them.
Surface Load(ByteView file) {
    // SDL takes the size as an int, so a larger file must be refused before the cast.
    const bool isUsable = !file.empty() && file.size() <= INT_MAX;
    const Stream stream(isUsable ? SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())) : nullptr,
                        SDL_RWclose);
    // The format checks put the stream back where it was, so the next check or the loader starts
    // at the beginning.
    if (stream && IMG_isPNG(stream.get())) return Adopt(IMG_LoadPNG_RW(stream.get()));
    if (stream && IMG_isJPG(stream.get())) return Adopt(IMG_LoadJPG_RW(stream.get()));
    if (stream && IMG_isGIF(stream.get())) return Adopt(IMG_LoadGIF_RW(stream.get()));
    throw Error("the picture is no PNG, JPEG or GIF file");
}

std::size_t AppendToBytes(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    // The bytes to append to are found through the pointer that EncodePng puts into the stream.
    static_cast<Bytes*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

} // namespace

Pixel Pixel::Of(Color color) {
    // 0.5 gives 127.5 + 0.5 = 128. The clamp comes first, as brighter light would not fit into a
    // byte.
    const auto channel = [](float value) { return static_cast<std::uint8_t>(ToInt(Clamp01(value) * 255 + 0.5f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Bitmap::Bitmap(int width, int height, Pixel fill) : m_width(width), m_height(height) {
    // A side of 0 is allowed and gives no pixels. The limit also keeps the product below within an
    // int: 8192 * 8192 is 67108864.
    if (std::min(width, height) < 0 || std::max(width, height) > LongestSide)
        throw Error("a picture cannot be {} by {} pixels; the limit is {} on a side", width, height, LongestSide);
    m_pixels.assign(static_cast<std::size_t>(width * height), fill);
}

Bitmap Bitmap::Decode(ByteView file) {
    const Surface decoded = Load(file);
    // Made before the conversion, so that a picture with too long a side throws before a second
    // surface is allocated.
    Bitmap bitmap(decoded->w, decoded->h);
    // RGBA32 means this order of bytes on any machine, which is the order of Pixel's members.
    const Surface rgba = Adopt(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < bitmap.m_height; ++y)
        std::copy_n(RowOf(*rgba, y), bitmap.m_width, bitmap.m_pixels.begin() + y * bitmap.m_width);
    return bitmap;
}

Bytes Bitmap::EncodePng() const {
    const Surface surface = Adopt(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < m_height; ++y) std::copy_n(m_pixels.begin() + y * m_width, m_width, RowOf(*surface, y));

    Bytes file;
    SDL_RWops stream{.write = AppendToBytes};
    stream.hidden.unknown.data1 = &file;
    // The 0 tells SDL not to close the stream, which lives on the stack here.
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) throw Error("no PNG can be made: {}", SDL_GetError());
    return file;
}

void Bitmap::Paste(int x, int y, const Bitmap& patch) {
    for (int row = 0; row < patch.m_height; ++row)
        std::copy_n(patch.m_pixels.begin() + row * patch.m_width, patch.m_width,
                    m_pixels.begin() + (y + row) * m_width + x);
}

} // namespace Engine
