/*
 * Carries out draw calls on the device: one at a time, merged into one mesh, as instances, or as a
 * full-screen copy. The first three go through Prepare, which sets clip, program, uniforms and
 * fixed state, and skips all but the clip when the set-up equals the last. World matrix, tint and
 * per-draw values travel as vertex data instead, so they may differ while the set-up is shared.
 * Whoever changes state behind Prepare's back must call ForgetMaterial.
 */
#include "engine/graphics/gl/GlPainter.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/graphics/gl/GlFramebuffers.h"
#include "engine/graphics/gl/GlTexture.h"

namespace Engine {
namespace {

using Property = PropertyBlock::Property;

const PropertyId s_cull = "_Cull";

constexpr std::string_view CopySource = "uniform sampler2D source; vec4 Copy() { return texture(source, v_uv.xy); }";

void Switch(GLenum feature, bool on) {
    if (on) glEnable(feature);
    else glDisable(feature);
}

void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Off);
    switch (mode) {
    case BlendMode::Off: return;
    case BlendMode::Alpha:
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives
        // 0.5 + 1 * 0.5 = 1.
        return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // This mode and the next two leave the target's alpha as it was.
    case BlendMode::Additive: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    // Adds the product to what is there: 0.5 drawn over 0.4 gives 0.2 + 0.4 = 0.6.
    case BlendMode::Brighten: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
    case BlendMode::Keep: return glBlendFunc(GL_ZERO, GL_ONE);
    }
}

void SetState(BlendMode blend, CullMode cull, bool depthTest, bool depthWrite) {
    SetBlend(blend);
    Switch(GL_CULL_FACE, cull != CullMode::None);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // With the test switched off, nothing would be written either.
    Switch(GL_DEPTH_TEST, depthTest || depthWrite);
    glDepthFunc(depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(depthWrite);
}

// The nearest wins: the call's own block, then the material, then the global properties.
const Property* FindProperty(const DrawCall& call, PropertyId id) {
    const Property* found = call.properties ? call.properties->Find(id) : nullptr;
    if (!found) found = call.material->Find(id);
    return found ? found : Graphics::GlobalProperties().Find(id);
}

// The first id fills x, the second y and so on, so a shader can have at most four. Just the first
// component of a property is used, and a missing one counts as 0.
Vector4 PerDrawValues(const DrawCall& call) {
    Vector4 values{};
    const std::span<const PropertyId> ids = call.material->GetShader()->PerDraw();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (const Property* property = FindProperty(call, ids[i])) values[static_cast<int>(i)] = property->value.x;
    return values;
}

Texture& FindTexture(const DrawCall& call, PropertyId id) {
    if (call.mainTexture && id == Material::MainTextureId()) return *call.mainTexture;
    // A property found without a texture does not send the search further out; the shader's
    // default colour, or else white, takes over.
    if (const Property* set = FindProperty(call, id); set && set->texture) return *set->texture;
    const Property* declared = call.material->GetShader()->Defaults().Find(id);
    return declared ? Texture::Solid(Color(declared->value)) : Texture::White();
}

void SetUniform(const GlProgram::Uniform& uniform, const DrawCall& call) {
    if (uniform.type == GL_SAMPLER_2D) {
        // First the unit: a texture that moves to the device now is bound on the way, and must displace no other.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
        Texture& texture = FindTexture(call, uniform.id);
        return texture.OnDevice().Bind(texture.filter, texture.wrap);
    }
    const Property* property = FindProperty(call, uniform.id);
    // A uniform that nobody gives a value is set to zero, or it would keep what an earlier draw
    // left in the program.
    const Vector4 value = property ? property->value : Vector4(0);
    switch (uniform.type) {
    case GL_BOOL:
    case GL_FLOAT: return glUniform1f(uniform.location, value.x);
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, 1, &value.x);
    case GL_INT: return glUniform1i(uniform.location, ToInt(value.x));
    default: return;
    }
}

} // namespace

GlPainter::GlPainter(const GlFramebuffers& framebuffers) : m_framebuffers(framebuffers) {
    glFrontFace(GL_CW);
    glDisable(GL_DITHER);
    // One triangle reaching to 3 covers the whole square from -1 to 1: its long edge just touches
    // the corner (1, 1).
    m_fullScreen.Write(std::array{Vertex{{-1, -1, 0}}, Vertex{{-1, 3, 0}}, Vertex{{3, -1, 0}}},
                       std::array<VertexIndex, 3>{0, 1, 2});
}

void GlPainter::Draw(const DrawCall& call, std::size_t pass) {
    Prepare(call, pass);
    call.mesh->OnDevice().Draw(call.triangles, {*call.localToWorld, call.tint, PerDrawValues(call)});
}

void GlPainter::DrawBatch(Calls calls, std::size_t pass) {
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchPerDraw.clear();
    const bool takesPerDraw = !calls.front()->material->GetShader()->PerDraw().empty();
    for (const DrawCall* call : calls) {
        // Repeated for every vertex, since the merged mesh is drawn as a single instance.
        if (takesPerDraw)
            m_batchPerDraw.insert(m_batchPerDraw.end(), call->mesh->Vertices().size(), PerDrawValues(*call));
        // Taken before this mesh's vertices are added. After a mesh of 4 vertices, index 2 of the
        // next becomes 6. All vertices are copied, even those outside the triangles drawn, so that
        // the indices need no other change.
        const auto base = static_cast<VertexIndex>(m_batchVertices.size());
        for (const VertexIndex index : call->mesh->Indices().subspan(call->triangles.first, call->triangles.count))
            m_batchIndices.push_back(base + index);
        for (const Vertex& vertex : call->mesh->Vertices())
            m_batchVertices.push_back(
                {ApplyToPoint(*call->localToWorld, vertex.position), vertex.color * call->tint, vertex.uv, vertex.uv2});
    }
    Prepare(*calls.front(), pass);
    m_batch.Write(m_batchVertices, m_batchIndices, m_batchPerDraw);
    // The default instance has an identity matrix and a white tint, because position and tint are
    // already worked into the vertices.
    m_batch.Draw({0, static_cast<std::uint32_t>(m_batchIndices.size())}, {});
}

void GlPainter::DrawCopies(Calls calls, std::size_t pass) {
    m_instances.clear();
    for (const DrawCall* call : calls) m_instances.push_back({*call->localToWorld, call->tint, PerDrawValues(*call)});
    const DrawCall& first = *calls.front();
    // The first call's set-up serves all copies, so the caller must pass only calls that share
    // their state.
    Prepare(first, pass);
    first.mesh->OnDevice().DrawCopies(first.triangles, m_instances, m_instanceBuffer);
}

void GlPainter::DrawCopy(Texture& source) {
    if (!m_copyProgram) m_copyProgram.emplace(CopySource, ShaderPass::FullScreenVertex, "Copy");
    // The copy replaces program, texture and state, so the next Prepare must not take its set-up
    // as still in place.
    ForgetMaterial();
    ++m_drawCallCount;
    // A clipped draw may have left the scissor test on, which would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    SetState(BlendMode::Off, CullMode::None, false, false);
    m_copyProgram->Use(m_worldToClip, m_framebuffers.TargetSize());

    glActiveTexture(GL_TEXTURE0);
    // At equal size each pixel takes exactly one texel; filtering matters only when stretching.
    // Clamping keeps opposite edges from mixing.
    const bool isStretched = source.Size() != m_framebuffers.TargetSize();
    source.OnDevice().Bind(isStretched ? source.filter : TextureFilter::Point, TextureWrap::Clamp);
    m_fullScreen.Draw({0, 3}, {});
}

void GlPainter::Prepare(const DrawCall& call, std::size_t pass) {
    ++m_drawCallCount;
    // Stands before the early return, because the clip is not part of the compared set-up.
    SetClip(call);
    const SetUp setUp{call.material, pass, call.properties, call.mainTexture};
    // The exchange comes first in the condition, so the last set-up is recorded even while sharing
    // is switched off.
    if (std::exchange(m_lastSetUp, setUp) == setUp && Graphics::SharesMaterialSetUp()) return;

    Shader& shader = *call.material->GetShader();
    const GlProgram& program = shader.OnDevice(pass, call.material->Keywords());
    program.Use(m_worldToClip, m_framebuffers.TargetSize());
    for (const GlProgram::Uniform& uniform : program.Uniforms()) SetUniform(uniform, call);

    const ShaderPass& state = shader.Passes()[pass];
    // A property can override the cull mode of the pass, from the call, the material or the
    // globals.
    const Property* cull = FindProperty(call, s_cull);
    SetState(program.IsStandIn() ? BlendMode::Off : state.blend,
             cull ? static_cast<CullMode>(ToInt(cull->value.x)) : state.cull, state.depthTest, state.depthWrite);
}

void GlPainter::SetClip(const DrawCall& call) const {
    Switch(GL_SCISSOR_TEST, call.clip.has_value());
    if (!call.clip) return;

    const Matrix4 localToClip = m_worldToClip * *call.localToWorld;
    const Vector2 size = m_framebuffers.TargetSize();
    // Starts inside out, so that the first corner replaces both bounds.
    Vector2 low = size, high{};
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
        // A negative size counts as zero: the corners then coincide, the extent is 0 and nothing
        // is drawn.
        const Vector4 clip = localToClip * Vector4(call.clip->Min() + corner * glm::max(call.clip->Size(), 0.0f), 0, 1);
        // From clip space to whole pixels, kept within the target: on a width of 200, -0.5 becomes
        // 0.25 and then pixel 50, and 0.5 becomes pixel 150. A rotated clip is widened to the
        // upright rectangle around its corners.
        const Vector2 pixel = glm::round(glm::clamp(Vector2(clip) / clip.w * 0.5f + 0.5f, 0.0f, 1.0f) * size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const Vector2 extent = glm::max(high - low, 0.0f);
    glScissor(ToInt(low.x), ToInt(low.y), ToInt(extent.x), ToInt(extent.y));
}

} // namespace Engine
