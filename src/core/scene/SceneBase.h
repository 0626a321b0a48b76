#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace VEXA::Proto {
class SceneConfig;
}

namespace VEXA::Scene {

/// What the scene manager sees of the one component that stands for a scene.
class SceneBase : public Utility::DelegatedBehaviour {
public:
    /// The one created last, while it lives.
    static Engine::Handle<SceneBase> CurrentScene();

    /// Entry, once the scene is active, and exit, before the next is loaded.
    virtual Engine::Task<> Init() = 0;
    virtual Engine::Task<> Uninit() = 0;

    /// A routine for the caller to start or await.
    virtual FrameRoutine LoadData(std::string stageName) = 0;

    /// The row whose key is the component's class name, whatever the scene is called; or none.
    std::shared_ptr<const Proto::SceneConfig> GetConfig() const;

    static void OpenUrlExternal(const std::string& url);

    static void Describe(Engine::Type<SceneBase>& type);

protected:
    void OnCreate() override;

    /// Switches to that music event, unless it is none or is playing already.
    static void PlaySceneMusic(const std::optional<std::string>& bgm);
};

} // namespace VEXA::Scene
