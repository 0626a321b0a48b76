#pragma once

#include "engine/graphics/gl/GlName.h"
#include "engine/graphics/values/ShaderPass.h"

#include <span>

namespace Engine {

/// One compiled pass of a shader.
class GlProgram {
public:
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;

        /// Only for a sampler.
        int textureUnit;
    };

    /// Puts the engine's prelude before `source`, and has the stages call the two named functions.
    /// Throws an `Error` with the compiler's message.
    GlProgram(std::string_view source, std::string_view vertex, std::string_view fragment);
    GlProgram(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(m_name); }

    /// Draws the shape of a pass that does not compile in the error colour.
    static std::unique_ptr<GlProgram> StandInFor(const ShaderPass& pass);
    bool IsStandIn() const { return m_isStandIn; }

    void Use(const Matrix4& worldToClip, Vector2 targetSize) const;

    /// Those that properties feed.
    std::span<const Uniform> Uniforms() const { return m_uniforms; }

private:
    void FindUniforms();

    GLuint m_name = 0;
    GLint m_worldToClip = -1;
    GLint m_targetSize = -1;
    std::vector<Uniform> m_uniforms;
    bool m_isStandIn = false;
};

} // namespace Engine
