#pragma once

#include "engine/base/Service.h"
#include "engine/base/types/Callable.h"

namespace Engine {

class ColorGradient;
class Font;
class Material;
class RichLabel;
class Shader;
class Sprite;

/// Finds the assets that a rich label's tags name. Each gives none for a name that it cannot find.
/// This one looks in the resources folder.
class RichTextLoader {
public:
    virtual ~RichTextLoader() = default;

    virtual Sprite* LoadSprite(std::string_view name, RichLabel& label);
    virtual Font* LoadFont(std::string_view name, RichLabel& label);
    virtual ColorGradient* LoadColorGradient(std::string_view name, RichLabel& label);
    virtual Material* LoadMaterial(std::string_view name, RichLabel& label);
};

/// The two slots through which an application has every rich label use its own content.
class RichTextHooks final : public Service {
public:
    using ShaderFinder = Callable<Shader*(std::string_view name)>;

    static RichTextLoader& Loader() { return *Get().m_loader; }
    static void SetLoader(std::unique_ptr<RichTextLoader> loader);

    /// Without a finder, shaders are looked for by the engine.
    static void SetShaderFinder(ShaderFinder finder) { Get().m_findShader = std::move(finder); }

    /// A material that all labels share for the shader of that name, or none.
    static Material* MaterialFor(const std::string& shaderName);

private:
    static RichTextHooks& Get() { return Services::Use<RichTextHooks>(); }

    std::unique_ptr<RichTextLoader> m_loader = std::make_unique<RichTextLoader>();
    ShaderFinder m_findShader;
    std::unordered_map<std::string, Owned<Material>> m_materials;
};

} // namespace Engine
