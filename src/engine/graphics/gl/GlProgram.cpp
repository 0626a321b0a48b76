/*
 * Builds the GL program of one shader pass from the prelude, the pass's source and a generated
 * main for each stage. Two Stage objects compile, Link joins them, and FindUniforms lists the
 * active uniforms and gives samplers their texture units. A failure is thrown with the driver's
 * log; StandInFor makes a program to draw with instead.
 */
#include "engine/graphics/gl/GlProgram.h"

#include "engine/base/Error.h"

namespace Engine {
namespace {

// Both stages get this same text. VARYING becomes out in the vertex stage and in in the fragment
// stage, so the two sets of declarations cannot drift apart. A mat4 attribute takes four
// locations, here 4 to 7, which is why a_tint comes at 8.
constexpr std::string_view Prelude = R"(
precision highp float;
precision highp int;
precision highp sampler2D;

uniform mat4 u_worldToClip;
uniform vec2 u_targetSize;

VARYING vec3 v_world;
VARYING vec4 v_color;
VARYING vec4 v_uv;
VARYING vec2 v_uv2;
flat VARYING vec4 v_perDraw;

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in mat4 a_localToWorld;
layout(location = 8) in vec4 a_tint;
layout(location = 9) in vec4 a_perDraw;

vec4 Standard() {
    v_world = (a_localToWorld * vec4(a_position, 1.0)).xyz;
    v_color = a_color * a_tint;
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_perDraw = a_perDraw;
    return u_worldToClip * vec4(v_world, 1.0);
}

vec4 FullScreen() {
    Standard();
    v_uv = vec4(a_position.xy * 0.5 + 0.5, 0.0, 0.0);
    return vec4(a_position, 1.0);
}
#else
layout(location = 0) out vec4 o_color;
layout(location = 1) out vec4 o_normal;

vec2 ScreenUv() { return gl_FragCoord.xy / u_targetSize; }
#endif
)";

constexpr std::string_view ErrorColor = "vec4 Fragment() { return vec4(1.0, 0.0, 1.0, 1.0); }";

template <auto GetLog>
std::string LogOf(GLuint name) {
    // One byte goes to the terminator, so a longer log is cut at 4095 characters.
    std::array<char, 4096> text{};
    GetLog(name, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

class Stage {
public:
    // Leaves the result unchecked: if this threw, the destructor would not run and the shader
    // object would leak. Name checks it instead.
    Stage(GLenum kind, const std::string& source) : m_name(glCreateShader(kind)) {
        const char* text = source.c_str();
        glShaderSource(m_name, 1, &text, nullptr);
        glCompileShader(m_name);
    }
    Stage(const Stage&) = delete;
    ~Stage() { glDeleteShader(m_name); }

    /// Throws when it did not compile.
    GLuint Name() const {
        GLint compiled = GL_FALSE;
        glGetShaderiv(m_name, GL_COMPILE_STATUS, &compiled);
        if (!compiled) throw Error(LogOf<glGetShaderInfoLog>(m_name));
        return m_name;
    }

private:
    GLuint m_name;
};

GLuint Link(GLuint vertex, GLuint fragment) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;

    // The log goes with the program, so it is copied out first.
    const std::string log = LogOf<glGetProgramInfoLog>(program);
    glDeleteProgram(program);
    throw Error(log);
}

bool IsInPrelude(std::string_view vertex) {
    return vertex == ShaderPass::StandardVertex || vertex == ShaderPass::FullScreenVertex;
}

} // namespace

GlProgram::GlProgram(std::string_view source, std::string_view vertex, std::string_view fragment) {
    // The version has to stand on the very first line. The source is left out when the vertex
    // function is the prelude's own, so code that only a fragment stage accepts need not compile
    // here.
    const Stage vertexStage(GL_VERTEX_SHADER, fmt::format("#version 300 es\n#define VERTEX\n#define VARYING out\n{}{}\n"
                                                          "void main() {{ gl_Position = {}(); }}\n",
                                                          Prelude, IsInPrelude(vertex) ? "" : source, vertex));
    // The normal is zeroed before the call, so a fragment function may still set its own.
    const Stage fragmentStage(GL_FRAGMENT_SHADER,
                              fmt::format("#version 300 es\n#define FRAGMENT\n#define VARYING in\n{}{}\n"
                                          "void main() {{ o_normal = vec4(0.0); o_color = {}(); }}\n",
                                          Prelude, source, fragment));
    m_name = Link(vertexStage.Name(), fragmentStage.Name());
    FindUniforms();
}

std::unique_ptr<GlProgram> GlProgram::StandInFor(const ShaderPass& pass) {
    // A vertex function from the pass's own source may be what fails, so the standard one takes
    // its place.
    const std::string_view vertex = IsInPrelude(pass.vertex) ? pass.vertex : ShaderPass::StandardVertex;
    auto program = std::make_unique<GlProgram>(ErrorColor, vertex, "Fragment");
    program->m_isStandIn = true;
    return program;
}

void GlProgram::Use(const Matrix4& worldToClip, Vector2 targetSize) const {
    glUseProgram(m_name);
    // A uniform that the shader does not use has the location -1, which GL ignores without an
    // error.
    glUniformMatrix4fv(m_worldToClip, 1, GL_FALSE, &worldToClip[0].x);
    glUniform2f(m_targetSize, targetSize.x, targetSize.y);
}

void GlProgram::FindUniforms() {
    m_worldToClip = glGetUniformLocation(m_name, "u_worldToClip");
    m_targetSize = glGetUniformLocation(m_name, "u_targetSize");

    GLint count = 0;
    glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(m_name);
    int nextUnit = 0;
    for (GLuint i = 0; std::cmp_less(i, count); ++i) {
        std::array<char, 256> name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_name, i, static_cast<GLsizei>(name.size()), nullptr, &length, &type, name.data());
        const GLint location = glGetUniformLocation(m_name, name.data());
        if (location == m_worldToClip || location == m_targetSize) continue;

        // A vec4 followed by two samplers is stored with the units 0, 0 and 1, as only samplers
        // advance the count.
        m_uniforms.push_back({name.data(), location, type, nextUnit});
        if (type == GL_SAMPLER_2D) glUniform1i(location, nextUnit++);
    }
}

} // namespace Engine
