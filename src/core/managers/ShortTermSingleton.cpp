/*
 * Makes the component behind a scene-bound singleton, from a template named after its type if
 * possible and otherwise on a new object of that name, so the caller gets a component either way.
 */
#include "core/managers/ShortTermSingleton.h"

#include "content/assets/AssetManager.h"
#include "content/assets/QuietLoads.h"
#include "engine/base/types/TypeInfo.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;

Component* FromTemplate(const TypeInfo& type) {
    const auto assets = VEXA::Asset::AssetManager::Instance();
    if (!assets) return nullptr;
    const VEXA::Asset::QuietLoads quiet(*assets);
    const SceneObject* object = assets->InstantiateTemplate(fmt::format("Singleton/ShortTerm/{}", type.Name()));
    // A template that lacks the component counts as none.
    return object ? object->First(SceneObject::Scope::Self, true, type) : nullptr;
}

} // namespace

Component& Detail::MakeShortTermSingleton(const TypeInfo& type) {
    Component* made = FromTemplate(type);
    return made ? *made : SceneObject::Create(std::string(type.Name())).AddComponent(type);
}

} // namespace VEXA::Utility
