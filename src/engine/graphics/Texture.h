#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Math.h"
#include "engine/graphics/values/Bitmap.h"
#include "engine/graphics/values/TextureModes.h"

#include <memory>

namespace Engine {

class GlTexture;

/// A picture that shaders sample; (0, 0) is its lower left corner. Its pixels move to the graphics device when it
/// is first drawn, so everything here also works where nothing is drawn.
///
///     Owned<Texture> portrait(Create<Texture>(Bitmap::Decode(download)));
class Texture : public Asset {
public:
    Texture();
    explicit Texture(Bitmap bitmap);
    ~Texture() override;

    /// One pixel of that colour, which belongs to the engine.
    static Texture& Solid(Color color);
    static Texture& White() { return Solid(Color::White()); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vector2 Size() const { return {m_width, m_height}; }

    /// Replaces the picture, with one of any size. Throws for a render target, as does `Update`.
    void SetBitmap(Bitmap bitmap);

    /// Replaces the part whose lower left corner is at (x, y). Throws when `patch` does not fit there.
    void Update(int x, int y, const Bitmap& patch);

    /// Slow: it waits for the device.
    Bitmap Read() const;

    /// For the drawing code.
    GlTexture& OnDevice();

    static void Describe(Type<Texture>& type);

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

protected:
    Texture(int width, int height, TargetFormat format);

    std::optional<TargetFormat> m_targetFormat;

private:
    void OnLoad(Bytes data) override;
    void RequireBitmap() const;

    int m_width = 0;
    int m_height = 0;
    Bitmap m_bitmap; ///< until it has moved to the device
    std::unique_ptr<GlTexture> m_onDevice;
};

} // namespace Engine
