/*
 * Makes the stored copies of clip templates: a template comes from `Load` or `Copy`, and `Park`
 * then hides it under a parent and hands out its clip.
 */
#include "fight/actor/ClipObjects.h"

#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"

namespace VEXA::GamePlay::ClipObjects {

using namespace Engine;
using VEXA::Asset::AssetManager;

SceneObject* Load(std::string_view path) {
    const auto assets = AssetManager::Instance();
    return assets ? assets->InstantiateTemplate(path) : nullptr;
}

SceneObject& Copy(const SceneObject& animObj, std::string_view animationName, float animateDuration) {
    SceneObject& copy = animObj.Clone();
    // With a duration above 0, a template "run" copied for "dash" is named "run_dash"; otherwise
    // it stays "run".
    copy.SetName(animateDuration > 0 ? fmt::format("{}_{}", animObj.Name(), animationName) : animObj.Name());
    if (const auto assets = AssetManager::Instance()) assets->RetainAsset(animObj, copy);
    return copy;
}

ActorAnimationClip* Park(SceneObject& copy, Transform& parent, float animateDuration) {
    auto* clip = copy.GetComponent<ActorAnimationClip>();
    if (!clip) {
        Debug::LogTool::LogError("GamePlay", "'{}' is no animation: it has no ActorAnimationClip", copy.Name());
        // The name is logged before this, while the object still exists. After a null result the
        // caller must not touch `copy` again.
        copy.DestroyNow();
        return nullptr;
    }
    clip->fallbackTotalTime = animateDuration;
    copy.GetTransform().SetParent(&parent);
    copy.SetActive(false);
    return clip;
}

} // namespace VEXA::GamePlay::ClipObjects
