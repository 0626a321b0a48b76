/*
 * Resolves shader names to content paths and compiles the shaders ahead of use. `OnLoad` builds
 * the lookup from the list of entries, and `GetShaderPath` finds nothing until it has run;
 * `Warmup` walks the list itself.
 */
#include "content/assets/ShaderIndex.h"

#include "content/assets/AssetManager.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Shader.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(ShaderIndex);
ENGINE_REGISTER(ShaderIndex::ShaderContext);

void ShaderIndex::ShaderContext::Describe(Type<ShaderContext>& type) {
    type.Field("m_name", &ShaderContext::m_name).Field("m_path", &ShaderContext::m_path);
}

void ShaderIndex::Describe(Type<ShaderIndex>& type) {
    type.Base<Engine::Asset>()
        .PrivateField("m_shaders", &ShaderIndex::m_shaders)
        .Method("GetShaderPath(shaderName)", &ShaderIndex::GetShaderPath)
        .Method("Warmup()", &ShaderIndex::Warmup);
}

std::optional<std::string> ShaderIndex::GetShaderPath(std::optional<std::string_view> shaderName) const {
    if (!shaderName) return std::nullopt;
    // The map's transparent comparison lets the view be searched for without building a string.
    const auto found = m_shaderLookup.find(*shaderName);
    return found != m_shaderLookup.end() ? std::optional(found->second) : std::nullopt;
}

void ShaderIndex::Warmup() const {
    const auto assets = VEXA::Asset::AssetManager::Instance();
    if (!assets) return;
    // An entry whose shader does not load is passed over, and the rest are still warmed up.
    for (const ShaderContext& entry : m_shaders)
        if (Shader* shader = assets->LoadAsset<Shader>(entry.m_path)) shader->WarmUp();
}

void ShaderIndex::OnLoad(Bytes) {
    // Assignment, unlike `emplace`, overwrites, which is what lets the later of two entries with
    // one name count.
    for (const ShaderContext& shader : m_shaders) m_shaderLookup[shader.m_name] = shader.m_path;
}

} // namespace VEXA::VFX
