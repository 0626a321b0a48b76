/*
 * Holds a picture in memory until the device first needs it, and on the device from then on.
 * OnDevice makes that move, and Read and Update go to whichever side has the pixels. SetBitmap
 * goes back to memory, so the next OnDevice creates a new device texture. Render targets share the
 * class but have no bitmap of their own, which is why RequireBitmap guards the writing methods.
 */
#include "engine/graphics/Texture.h"

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/gl/GlTexture.h"

#include <bit>

namespace Engine {
namespace {

struct SolidTextures final : Service {
    std::unordered_map<std::uint32_t, Owned<Texture>> byPixel;
};

} // namespace

ENGINE_REGISTER_ENUM(TextureFilter, Point, Bilinear);
ENGINE_REGISTER_ENUM(TextureWrap, Clamp, Repeat);
ENGINE_REGISTER(Texture);

void Texture::Describe(Type<Texture>& type) {
    type.Base<Asset>()
        .PrivateField("storedWidth", &Texture::m_width)
        .PrivateField("storedHeight", &Texture::m_height)
        .Field("filter", &Texture::filter)
        .Field("wrap", &Texture::wrap)
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height)
        .Method("EncodePng()", [](Texture& self) { return self.Read().EncodePng(); });
}

Texture::Texture() = default;
Texture::~Texture() = default;

Texture::Texture(Bitmap bitmap) {
    SetBitmap(std::move(bitmap));
}

Texture::Texture(int width, int height, TargetFormat format)
    : m_targetFormat(format), m_width(width), m_height(height) {}

Texture& Texture::Solid(Color color) {
    const Pixel pixel = Pixel::Of(color);
    // The key is the pixel's four bytes, so colours that convert to the same pixel share one
    // texture.
    Owned<Texture>& texture = Services::Use<SolidTextures>().byPixel[std::bit_cast<std::uint32_t>(pixel)];
    if (!texture) texture = Owned(Create<Texture>(Bitmap(1, 1, pixel)));
    return *texture;
}

void Texture::SetBitmap(Bitmap bitmap) {
    RequireBitmap();
    // The size has to be read before the bitmap is moved away.
    m_width = bitmap.Width();
    m_height = bitmap.Height();
    m_bitmap = std::move(bitmap);
    m_onDevice = nullptr;
}

void Texture::Update(int x, int y, const Bitmap& patch) {
    RequireBitmap();
    // Subtracting the patch size avoids an overflow for a large x or y. In a texture 10 wide, a
    // patch 4 wide fits up to x = 6; one 12 wide gives -2, which refuses every x.
    if (x < 0 || y < 0 || x > m_width - patch.Width() || y > m_height - patch.Height())
        throw Error("{} by {} pixels at ({}, {}) do not fit into {}", patch.Width(), patch.Height(), x, y, ToString());
    if (m_onDevice) m_onDevice->Write(x, y, patch);
    else m_bitmap.Paste(x, y, patch);
}

Bitmap Texture::Read() const {
    if (m_targetFormat == TargetFormat::Depth) throw Error("depth cannot be read back");
    if (m_onDevice) return m_onDevice->Read(m_width, m_height);
    // A render target that has not reached the device has no pixels yet, so a new bitmap of its
    // size is returned.
    return m_targetFormat ? Bitmap(m_width, m_height) : m_bitmap;
}

GlTexture& Texture::OnDevice() {
    if (!m_onDevice) {
        m_onDevice = std::make_unique<GlTexture>(m_width, m_height, m_targetFormat.value_or(TargetFormat::Rgba8));
        m_onDevice->Write(0, 0, std::exchange(m_bitmap, {}));
    }
    return *m_onDevice;
}

void Texture::OnLoad(Bytes data) {
    Bitmap bitmap(m_width, m_height);
    const auto room = std::as_writable_bytes(bitmap.Pixels());
    // Expects m_width and m_height to hold the stored size already. A pixel has four bytes, so a 2
    // by 2 picture must come as exactly 16.
    if (data.size() != room.size()) throw Error("{} bytes are not {} by {} pixels", data.size(), m_width, m_height);
    std::ranges::copy(std::as_bytes(std::span(data)), room.begin());
    SetBitmap(std::move(bitmap));
}

void Texture::RequireBitmap() const {
    if (m_targetFormat) throw Error("a render target takes its pixels from drawing");
}

} // namespace Engine
