/*
 * Turns a loaded shader document and its GLSL source into device programs on demand. ReadDocument
 * checks the limits and reads the property defaults. OnDevice then reduces the wanted keywords to
 * a bit mask, looks for a variant of that pass and mask, and has Compile build one if there is
 * none. WarmUp takes the same path ahead of time, so later draws with the same keywords find their
 * variant ready.
 */
#include "engine/graphics/Shader.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/graphics/gl/GlProgram.h"

namespace Engine {

ENGINE_REGISTER_ENUM(BlendMode, Off, Alpha, Premultiplied, Additive, Multiply, Brighten, Keep);
ENGINE_REGISTER_ENUM(CullMode, None, Front, Back);
ENGINE_REGISTER(ShaderPass);
ENGINE_REGISTER(Shader);

void ShaderPass::Describe(Type<ShaderPass>& type) {
    type.Field("tag", &ShaderPass::tag)
        .Field("vertex", &ShaderPass::vertex)
        .Field("fragment", &ShaderPass::fragment)
        .Field("blend", &ShaderPass::blend)
        .Field("cull", &ShaderPass::cull)
        .Field("depthTest", &ShaderPass::depthTest)
        .Field("depthWrite", &ShaderPass::depthWrite);
}

void Shader::Describe(Type<Shader>& type) {
    type.Base<Asset>()
        .PrivateField("queue", &Shader::m_queue)
        .PrivateField("keywords", &Shader::m_keywords)
        .PrivateField("perDraw", &Shader::m_perDraw)
        .PrivateField("properties", &Shader::m_writtenProperties)
        .PrivateField("passes", &Shader::m_passes)
        .Method("WarmUp()", &Shader::WarmUp)
        .Static("Find(name)", &Shader::Find);
}

Shader::Shader() = default;
Shader::~Shader() = default;

Shader* Shader::Find(std::string_view name) {
    return Resources::Load<Shader>(fmt::format("{}{}", Folder, name));
}

void Shader::WarmUp() {
    if (!Graphics::CanDraw()) return;
    for (std::size_t pass = 0; pass < m_passes.size(); ++pass) OnDevice(pass, {});
}

GlProgram& Shader::OnDevice(std::size_t pass, const KeywordSet& keywords) {
    // Bit i stands for m_keywords[i]. If a shader declares A, B and C and the caller wants A and
    // C, the mask is 1 | 4 = 5. A keyword that the shader does not declare sets no bit, so it
    // causes no extra variant.
    KeywordMask mask = 0;
    for (std::size_t i = 0; i < m_keywords.size(); ++i)
        if (keywords.Contains(m_keywords[i]) || Graphics::GlobalKeywords().Contains(m_keywords[i])) mask |= 1u << i;

    for (const Variant& variant : m_variants)
        if (variant.pass == pass && variant.keywords == mask) return *variant.program;
    return *m_variants.emplace_back(Variant{pass, mask, Compile(m_passes[pass], mask)}).program;
}

void Shader::ReadDocument(const Value& document, DocumentReader& reader) {
    Asset::ReadDocument(document, reader);
    if (m_passes.empty()) reader.Fail("a shader needs at least one pass");
    // Each keyword needs a bit of its own in the 32-bit mask.
    if (constexpr std::size_t most = std::numeric_limits<KeywordMask>::digits; m_keywords.size() > most)
        reader.Fail(fmt::format("a shader can have at most {} keywords", most));
    if (m_perDraw.size() > 4) reader.Fail("a shader can take at most 4 values per draw");

    const DocumentReader::Step step(reader, "properties");
    m_defaults.Read(std::exchange(m_writtenProperties, {}), reader);
}

std::unique_ptr<GlProgram> Shader::Compile(const ShaderPass& pass, KeywordMask keywords) {
    std::string source;
    for (std::size_t i = 0; i < m_keywords.size(); ++i)
        if (keywords >> i & 1) source += fmt::format("#define {} 1\n", m_keywords[i].Name());
    // Restarts the numbering after the defines, so that line numbers in compile errors match the
    // source whatever the keywords.
    source += "#line 1\n" + m_source;
    try {
        return std::make_unique<GlProgram>(source, pass.vertex, pass.fragment);
    } catch (const Error& failure) {
        if (!std::exchange(m_hasReportedFailure, true))
            Log::Error(fmt::format("The shader '{}' does not compile: {}", Name(), failure.what()));
        return GlProgram::StandInFor(pass);
    }
}

} // namespace Engine
