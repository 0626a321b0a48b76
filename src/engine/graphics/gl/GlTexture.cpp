/*
 * Creates a texture's storage and moves pixels in and out of it. Clear and Read attach the texture
 * to a temporary framebuffer, since GL clears and reads through one. Write and Bind leave the
 * texture bound to the active unit.
 */
#include "engine/graphics/gl/GlTexture.h"

#include "engine/base/Math.h"

namespace Engine {
namespace {

GLenum StorageOf(TargetFormat format) {
    switch (format) {
    case TargetFormat::Rgb565: return GL_RGB565;
    case TargetFormat::PackedFloat: return GL_R11F_G11F_B10F;
    case TargetFormat::Depth: return GL_DEPTH_COMPONENT32F;
    default: return GL_RGBA8;
    }
}

/// A device need not hand out floats as bytes.
void ReadFloats(Bitmap& bitmap) {
    std::vector<Vector4> colors(bitmap.Pixels().size());
    glReadPixels(0, 0, bitmap.Width(), bitmap.Height(), GL_RGBA, GL_FLOAT, colors.data());
    std::ranges::transform(colors, bitmap.Pixels().begin(), [](Vector4 color) { return Pixel::Of(Color(color)); });
}

} // namespace

GlTexture::GlTexture(int width, int height, TargetFormat format) : m_format(format) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // The storage has a single level and cannot be resized later. A side of 0 would be a GL error,
    // so it becomes 1.
    glTexStorage2D(GL_TEXTURE_2D, 1, StorageOf(format), std::max(width, 1), std::max(height, 1));
}

void GlTexture::Write(int x, int y, const Bitmap& patch) {
    if (patch.Pixels().empty()) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    // A pixel has four bytes, so rows of any width meet GL's default alignment of 4.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.Width(), patch.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    patch.Pixels().data());
}

void GlTexture::Clear() {
    GLint current = 0;
    // The caller may be in the middle of drawing to a target, which is bound again at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &current);
    const GlFramebufferName writer;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, writer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    // A clear obeys the scissor box and would leave everything outside it as it was. The test
    // stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearBufferfv(GL_COLOR, 0, std::array<float, 4>{}.data());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(current));
}

Bitmap GlTexture::Read(int width, int height) const {
    const GlFramebufferName reader;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);

    // GL hands out the bottom row first, as Bitmap stores it, so nothing is flipped.
    Bitmap bitmap(width, height);
    if (m_format == TargetFormat::PackedFloat) ReadFloats(bitmap);
    else glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    return bitmap;
}

void GlTexture::Bind(TextureFilter filter, TextureWrap wrap) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Sampling parameters belong to the texture object, so they are sent again only when the pair
    // differs from the last one.
    if (std::exchange(m_sampling, std::pair(filter, wrap)) == std::pair(filter, wrap)) return;

    // Depth cannot be filtered.
    const bool isSmooth = filter == TextureFilter::Bilinear && m_format != TargetFormat::Depth;
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, isSmooth ? GL_LINEAR : GL_NEAREST);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

} // namespace Engine
