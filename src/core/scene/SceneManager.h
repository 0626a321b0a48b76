#pragma once

#include "engine/base/async/Task.h"
#include "engine/base/types/Event.h"

namespace VEXA::Scene {

/// Every change of scene. It leads through the transition scene, where the managers either release their caches or,
/// in a total reset, are all made anew with the scripts; and it ends by unloading what nobody needs any more.
///
/// A change supersedes one that is under way, which takes no further step. What the scripts of before a total reset
/// gave as a callback or a listener is not called after it.
class SceneManager {
public:
    using SceneEvent = Engine::Callable<void(const std::string& sceneName)>;
    using SceneEvents = Engine::Event<const std::string&>;

    static constexpr std::string_view TransitionSceneName = "SceneTransition";

    /// Sets the clock to full speed, changes the scene and calls back. A failure is logged instead.
    static void LoadScene(std::string sceneName, bool totalReset, SceneEvent callback = nullptr);

    /// The change alone. Fails with `Engine::CancelledError` when it is superseded.
    static Engine::Task<> LoadSceneViaTransition(std::string sceneName, bool totalReset);

    /// One load, with its four events and the exit and entry of the scene components.
    static Engine::Task<> LoadSceneImpl(std::string sceneName);

    /// Throws unless the content has that scene and the transition scene.
    static void RequireScene(std::string_view sceneName);

    /// Around the exit of the scene that is named, and around the entry of the next.
    static SceneEvents& PreSceneUnload();
    static SceneEvents& PostSceneUnload();
    static SceneEvents& PreSceneLoad();
    static SceneEvents& PostSceneLoad();

    static void Describe(Engine::Type<SceneManager>& type);
};

} // namespace VEXA::Scene
