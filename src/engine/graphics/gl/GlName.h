#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace Engine {

/// Owns one GL object. Objects are freed before services, so the context is still there when this goes.
template <auto Generate, auto Delete>
class GlName {
public:
    GlName() { Generate(1, &m_name); }
    GlName(GlName&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    ~GlName() { Delete(1, &m_name); }

    GlName& operator=(GlName&& other) noexcept {
        std::swap(m_name, other.m_name);
        return *this;
    }

    operator GLuint() const { return m_name; }

private:
    GLuint m_name = 0;
};

using GlBufferName = GlName<glGenBuffers, glDeleteBuffers>;
using GlFramebufferName = GlName<glGenFramebuffers, glDeleteFramebuffers>;
using GlTextureName = GlName<glGenTextures, glDeleteTextures>;
using GlVertexArrayName = GlName<glGenVertexArrays, glDeleteVertexArrays>;

} // namespace Engine
