/*
 * Supplies the assets and materials that rich labels ask for. The default loader passes names on
 * to the resources, while an application may put its own loader or shader finder in place.
 * Materials are made on first use and kept by shader name.
 */
#include "engine/canvas/text/RichTextHooks.h"

#include "engine/assets/Resources.h"
#include "engine/canvas/text/ColorGradient.h"
#include "engine/canvas/text/Font.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

namespace Engine {

Sprite* RichTextLoader::LoadSprite(std::string_view name, RichLabel&) {
    return Resources::Load<Sprite>(name);
}

Font* RichTextLoader::LoadFont(std::string_view name, RichLabel&) {
    return Resources::Load<Font>(name);
}

ColorGradient* RichTextLoader::LoadColorGradient(std::string_view name, RichLabel&) {
    return Resources::Load<ColorGradient>(name);
}

Material* RichTextLoader::LoadMaterial(std::string_view name, RichLabel&) {
    return Resources::Load<Material>(name);
}

void RichTextHooks::SetLoader(std::unique_ptr<RichTextLoader> loader) {
    // A null loader brings back the default, so there is one to dereference at any time.
    Get().m_loader = loader ? std::move(loader) : std::make_unique<RichTextLoader>();
}

Material* RichTextHooks::MaterialFor(const std::string& shaderName) {
    RichTextHooks& self = Get();
    Owned<Material>& material = self.m_materials[shaderName];
    // A material that has lost its shader is kept and given a new one below, so those who hold it
    // need not fetch another.
    if (material && material->GetShader()) return material.Get();
    Shader* shader = self.m_findShader ? self.m_findShader(shaderName) : Shader::Find(shaderName);
    if (!shader) return nullptr;
    if (!material) material = Owned(Create<Material>());
    material->SetShader(shader);
    return material.Get();
}

} // namespace Engine
