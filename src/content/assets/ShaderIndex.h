#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <optional>
#include <vector>

namespace VEXA::VFX {

/// Says where the shader of each name lies in the content.
class ShaderIndex final : public Engine::Asset {
public:
    struct ShaderContext {
        static void Describe(Engine::Type<ShaderContext>& type);

        std::string m_name;
        std::string m_path;
    };

    /// The shader's reference path; none for an unknown name, and for none. Of two entries with one name the later
    /// counts.
    std::optional<std::string> GetShaderPath(std::optional<std::string_view> shaderName) const;

    /// Loads every shader, without retaining it, and has it compiled.
    void Warmup() const;

    static void Describe(Engine::Type<ShaderIndex>& type);

private:
    void OnLoad(Engine::Bytes data) override;

    std::vector<ShaderContext> m_shaders;
    std::map<std::string, std::string, std::less<>> m_shaderLookup;
};

} // namespace VEXA::VFX
