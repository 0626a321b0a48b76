/*
 * Owns a 2D texture whose size and format are fixed on construction, and remembers its sampling
 * state to spare repeated GL calls.
 */
#pragma once

#include "engine/graphics/gl/GlName.h"
#include "engine/graphics/values/Bitmap.h"
#include "engine/graphics/values/TextureModes.h"

#include <optional>

namespace Engine {

/// A texture's storage on the device.
class GlTexture {
public:
    GlTexture(int width, int height, TargetFormat format);

    GLuint Name() const { return m_name; }

    void Write(int x, int y, const Bitmap& patch);
    void Clear();
    Bitmap Read(int width, int height) const;

    /// To the active unit.
    void Bind(TextureFilter filter, TextureWrap wrap);

private:
    GlTextureName m_name;
    TargetFormat m_format;
    // What Bind set last. It is empty until the first Bind, which therefore sets the parameters in
    // any case.
    std::optional<std::pair<TextureFilter, TextureWrap>> m_sampling;
};

} // namespace Engine
