#pragma once

#include "engine/graphics/Texture.h"

namespace Engine {

struct TargetDescription {
    /// A side is made at least 1, and at most `Bitmap::LongestSide`.
    int width = 1;
    int height = 1;
    TargetFormat format = TargetFormat::Default;
    TextureFilter filter = TextureFilter::Bilinear;
};

/// A texture that can be drawn into. What it holds before that is undefined.
class RenderTarget final : public Texture {
public:
    explicit RenderTarget(const TargetDescription& description);

    /// A temporary target from the engine's pool, which is the caller's until it is given back.
    static RenderTarget& Borrow(const TargetDescription& description);

    /// Does nothing for a target that is not borrowed. The pool destroys what stays unused for a few frames.
    void GiveBack();

    TargetFormat Format() const { return *m_targetFormat; }

    static void Describe(Type<RenderTarget>& type);
};

} // namespace Engine
