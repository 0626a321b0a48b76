#pragma once

#include "engine/base/types/Callable.h"
#include "engine/graphics/values/TextureModes.h"
#include "engine/scene/Transform.h"

namespace Engine {
class Mesh;
class RenderTarget;
class Sprite;
} // namespace Engine

namespace VEXA::PostProcess {
class PostProcessStack;
}

namespace VEXA::Utility {

/// Small services that the whole client leans on.
class RuntimeUtilitly {
public:
    struct SreenShotParam {
        /// Without one the picture is copied as it is.
        Engine::Handle<PostProcess::PostProcessStack> stack;

        /// The default stands for the pipeline's.
        Engine::TargetFormat format = Engine::TargetFormat::Default;

        /// Gets the target once it holds the picture.
        Engine::Callable<void(Engine::RenderTarget*)> callback;

        static void Describe(Engine::Type<SreenShotParam>& type);
    };

    /// The key of localised texts, scrambled files and bundles. It runs over the low bytes of the text's UTF-16
    /// code units, and is part of the file formats. Any thread may use it.
    static std::uint32_t CalculateHash(std::string_view text);

    /// The component of that class on the persistent host, an object that survives scene loads; added if need be.
    template <class T>
    static T& MakePersistentObject() {
        return PersistentHost().GetOrAddComponent<T>();
    }

    /// Puts `transform` at the origin of `parent`, unturned and unscaled.
    static void SetParent(Engine::Transform& transform, Engine::Transform* parent);

    /// "sd" art has 92 pixels to the unit, any other 230.
    static float PixelToUnit(float size, std::string_view resolution);

    /// Fills `mesh` with the sprites, each moved by its offset if any are given; without sprites it stays as it is.
    /// The z and w of a vertex's coordinates say where it lies on a canvas whose origin is the middle of its foot.
    static void CombineSpriteMesh(const std::vector<Engine::Handle<Engine::Sprite>>& sprites,
                                  const std::vector<Engine::Vector2>& posOffset, Engine::Vector2 canvasSize,
                                  Engine::Mesh& mesh);

    /// A borrowed target of the pipeline's size, for the caller to give back. It holds the picture once the next frame
    /// has been drawn; the renderers and canvases on and below `excludeObjects` are missing from that frame.
    static Engine::RenderTarget& TakeScreenShot(const std::optional<SreenShotParam>& param,
                                                const std::vector<Engine::Handle<Engine::SceneObject>>& excludeObjects);

    /// A byte count: "512 B", "1.50 KB".
    static std::string ToHumanreadable(std::int64_t count);

    /// Two absent arrays are equal; an absent one and an empty one are not.
    template <class T>
    static bool ArrayCompare(const std::vector<T>* a, const std::vector<T>* b) {
        return a == b || (a && b && *a == *b);
    }

    static void Describe(Engine::Type<RuntimeUtilitly>& type);

private:
    static Engine::SceneObject& PersistentHost();
};

} // namespace VEXA::Utility
