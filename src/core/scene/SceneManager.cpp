/*
 * Runs changes of scene as coroutines that a later change can overtake. A change first checks that
 * its scenes exist, then takes a fresh token from the shared `Changes` service, which stops the
 * change before it. The full change loads the transition scene, refreshes the managers under a
 * semaphore, loads the target and frees memory; `LoadSceneImpl` does a single load. Cancellation
 * is cooperative: a stopped change goes on until its next token check, where it throws.
 */
#include "core/scene/SceneManager.h"

#include "content/assets/AssetManager.h"
#include "core/lua/LuaManager.h"
#include "core/managers/GameGlobal.h"
#include "core/scene/SceneBase.h"
#include "core/time/AsyncBehaviour.h"
#include "core/time/Timer.h"
#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/async/Cancellation.h"
#include "engine/base/async/Semaphore.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Scene.h"

namespace VEXA::Scene {
namespace {

using namespace Engine;
using Utility::AsyncBehaviour;

struct Changes final : Service {
    Changes() {
        // The hook is set before an accessor can hand the events out, so no listener is added
        // without it.
        for (auto* event : {&preUnload, &postUnload, &preLoad, &postLoad})
            event->Handlers()->onAdding = LuaEnvironment::HoldLoosely;
    }

    static Changes& Get() { return Services::Use<Changes>(); }

    CancellationToken Supersede() {
        // The token returned belongs to the new source, so at most one change holds a live token.
        std::exchange(latest, {}).request_stop();
        return latest.get_token();
    }

    SceneManager::SceneEvents preUnload, postUnload, preLoad, postLoad;
    CancellationSource latest;

    /// A superseded change may have had the current scene exit already.
    Handle<SceneBase> exited;

    /// A reset is never left half done: a change that supersedes it waits here.
    Semaphore managers{1};
};

Task<> Load(std::string sceneName, CancellationToken change) {
    const auto raise = [&](const SceneManager::SceneEvents& event, const std::string& name) {
        // Checked on both sides of the event: a listener may itself start a change, and then this
        // one must not go on.
        ThrowIfCancelled(change);
        event.Raise(name);
        ThrowIfCancelled(change);
    };
    const std::string previous = Engine::Scene::ActiveName();
    raise(SceneManager::PreSceneUnload(), previous);
    // `exited` remembers the scene whose exit has begun. If change A is stopped during `Uninit`,
    // change B finds the same scene there and skips a second exit.
    if (const auto scene = SceneBase::CurrentScene(); scene && std::exchange(Changes::Get().exited, scene) != scene)
        co_await scene->Uninit();
    raise(SceneManager::PostSceneUnload(), previous);

    SceneLoader::Load(sceneName);
    co_await AsyncBehaviour::Until([] { return !SceneLoader::IsLoading(); });

    // Asked anew once loading is over, so the load events carry the scene that is active by then.
    const std::string next = Engine::Scene::ActiveName();
    raise(SceneManager::PreSceneLoad(), next);
    if (const auto scene = SceneBase::CurrentScene()) co_await scene->Init();
    raise(SceneManager::PostSceneLoad(), next);
}

// Takes no token, so a reset that has begun runs on even when its change is superseded.
Task<> ResetManagers() {
    co_await GameGlobal::Instance()->Uninit();
    try {
        co_await GameGlobal::Instance()->Init();
    } catch (const std::exception&) {
        // As at start-up: without managers and scripts, nothing could ever happen again.
        Application::Quit(EXIT_FAILURE);
        // Thrown on so that the waiting change ends too and does not load its target.
        throw;
    }
}

Task<> RefreshManagers(bool totalReset, CancellationToken change) {
    // The change may have been superseded while it waited for the semaphore; it then leaves the
    // managers alone.
    ThrowIfCancelled(change);
    co_await (totalReset ? ResetManagers() : GameGlobal::Instance()->ReleaseCache());
}

Task<> FreeMemory() {
    if (const auto assets = VEXA::Asset::AssetManager::Instance()) assets->CollectAssets();
    const Task<> unloading = Resources::ReleaseUnused();
    if (const auto lua = VEXA::Lua::LuaManager::Instance())
        if (const auto collect = lua->Bridge().Global().Get("collectRefPool").Or<Action>()) collect();
    // No full collection follows: memory of our own goes when its owner does, and what the scripts let go of is
    // collected by their `CollectGarbage` at the cache release, or goes with their environment at a total reset.
    co_await AsyncBehaviour::Until([unloading] { return unloading.IsDone(); });
}

Task<> ChangeAndReport(std::string sceneName, bool totalReset, SceneManager::SceneEvent callback) {
    SceneManager::RequireScene(sceneName);
    // Comes after the check, so an unknown scene name leaves the time scale as it was.
    Utility::Timer::ResetTimeScale();
    try {
        co_await SceneManager::LoadSceneViaTransition(sceneName, totalReset);
    } catch (const CancelledError&) {
        // Being superseded is a normal end here, not a failure: the callback is just not called.
        co_return;
    }
    if (callback) callback(sceneName);
}

} // namespace

ENGINE_REGISTER(SceneManager);

void SceneManager::Describe(Type<SceneManager>& type) {
    type.StaticProperty("TransitionSceneName", &TransitionSceneName)
        .StaticProperty("PreSceneUnload", &PreSceneUnload)
        .StaticProperty("PostSceneUnload", &PostSceneUnload)
        .StaticProperty("PreSceneLoad", &PreSceneLoad)
        .StaticProperty("PostSceneLoad", &PostSceneLoad)
        .Static("LoadScene(sceneName, totalReset = false, callback)", &LoadScene)
        .Static("LoadSceneViaTransition(sceneName, totalReset = false)", &LoadSceneViaTransition)
        .Static("LoadSceneImpl(sceneName)", &LoadSceneImpl);
}

void SceneManager::LoadScene(std::string sceneName, bool totalReset, SceneEvent callback) {
    LuaEnvironment::HoldLoosely(callback);
    // The task is not awaited, so the caller goes on while the change runs.
    ChangeAndReport(std::move(sceneName), totalReset, std::move(callback));
}

Task<> SceneManager::LoadSceneViaTransition(std::string sceneName, bool totalReset) {
    RequireScene(sceneName);
    // One token covers both loads. Going from A to B raises eight events: four as A gives way to
    // the transition scene, four as that gives way to B.
    const CancellationToken change = Changes::Get().Supersede();
    co_await Load(std::string(TransitionSceneName), change);

    co_await Changes::Get().managers.Acquire();
    const Task<> refresh = RefreshManagers(totalReset, change);
    // Tied to the end of the task, not to the line after the wait, which a failure would skip; the
    // next change would then wait for ever.
    refresh.OnDone([] { Changes::Get().managers.Release(); });
    co_await refresh;

    co_await Load(sceneName, change);
    co_await FreeMemory();
    // `FreeMemory` checks no token, so a change superseded during it is caught here.
    ThrowIfCancelled(change);
}

Task<> SceneManager::LoadSceneImpl(std::string sceneName) {
    // Checked before `Supersede`, so that a wrong name does not cancel the change under way.
    RequireScene(sceneName);
    co_await Load(std::move(sceneName), Changes::Get().Supersede());
}

void SceneManager::RequireScene(std::string_view sceneName) {
    for (const std::string_view name : {sceneName, TransitionSceneName})
        if (!SceneLoader::Exists(name)) throw Error("there is no scene named '{}'", name);
}

SceneManager::SceneEvents& SceneManager::PreSceneUnload() {
    return Changes::Get().preUnload;
}

SceneManager::SceneEvents& SceneManager::PostSceneUnload() {
    return Changes::Get().postUnload;
}

SceneManager::SceneEvents& SceneManager::PreSceneLoad() {
    return Changes::Get().preLoad;
}

SceneManager::SceneEvents& SceneManager::PostSceneLoad() {
    return Changes::Get().postLoad;
}

} // namespace VEXA::Scene
