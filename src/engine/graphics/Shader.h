#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/values/KeywordSet.h"
#include "engine/graphics/values/PropertyBlock.h"
#include "engine/graphics/values/ShaderPass.h"

namespace Engine {

class GlProgram;

/// GLSL source with its passes, its keywords and the defaults of its properties; docs/content.md tells how to write
/// one. A pass is compiled when it is first drawn, once for each set of keywords. What does not compile is logged
/// once and drawn in magenta.
class Shader final : public Asset {
public:
    /// A shader is named by its path, less this folder.
    static constexpr std::string_view Folder = "Shaders/";

    Shader();
    ~Shader() override;

    /// Among the resources; none when there is no such shader.
    static Shader* Find(std::string_view name);

    std::span<const ShaderPass> Passes() const { return m_passes; }
    int Queue() const { return m_queue; }
    std::span<const PropertyId> Keywords() const { return m_keywords; }
    const PropertyBlock& Defaults() const { return m_defaults; }

    /// Floats that reach the shader as the vector `v_perDraw` rather than as uniforms, in its order, so that draws
    /// whose materials differ in nothing else can be joined.
    std::span<const PropertyId> PerDraw() const { return m_perDraw; }

    /// Compiles every pass for the global keywords now, so that its first use does not stall a frame.
    void WarmUp();

    /// For the drawing code: the pass, with those keywords defined that are among `keywords` or the global ones.
    GlProgram& OnDevice(std::size_t pass, const KeywordSet& keywords);

    static void Describe(Type<Shader>& type);

private:
    using KeywordMask = std::uint32_t;

    struct Variant {
        std::size_t pass;
        KeywordMask keywords;
        std::unique_ptr<GlProgram> program;
    };

    void ReadDocument(const Value& document, DocumentReader& reader) override;
    void OnLoad(Bytes data) override { m_source = std::move(data); }
    std::unique_ptr<GlProgram> Compile(const ShaderPass& pass, KeywordMask keywords);

    std::string m_source;
    std::vector<ShaderPass> m_passes;
    std::vector<PropertyId> m_keywords;
    std::vector<PropertyId> m_perDraw;
    int m_queue = RenderQueue::Opaque;
    ValueMap m_writtenProperties;
    PropertyBlock m_defaults;
    std::vector<Variant> m_variants;
    bool m_hasReportedFailure = false;
};

} // namespace Engine
