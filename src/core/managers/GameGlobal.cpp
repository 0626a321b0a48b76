/*
 * Brings the game's managers up and down around the root object, which itself stays. Setting up
 * goes from script references through the managers to the global script; tearing down starts with
 * the scripts and ends with the managers. `m_isReady` brackets the two, so that setting up what
 * stands or tearing down what does not is a no-op.
 */
#include "core/managers/GameGlobal.h"

#include "core/lua/LuaBehaviour.h"
#include "core/managers/SingletonOrganizer.h"
#include "core/scene/SceneManager.h"
#include "core/time/Timer.h"
#include "core/util/Extensions.h"
#include "core/util/GameUtility.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "fight/actor/ActorVisualHelper.h"
#include "fight/actor/PaletteFrameVisual.h"
#include "net/http/RemoteFetcher.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"

using namespace Engine;
using VEXA::Lua::LuaBehaviour;
using VEXA::Lua::LuaInjector;
using VEXA::Utility::Extensions;

namespace {

// Held as a service and not in the manager, so that the static accessors work without an instance.
struct Flags final : Service {
    bool isQuitting = false;
    bool debugMode = false;
};

} // namespace

ENGINE_REGISTER(GameGlobal);

void GameGlobal::Describe(Type<GameGlobal>& type) {
    DescribeManager(type)
        .Field("m_organizer", &GameGlobal::m_organizer)
        .Property("IsReady", &GameGlobal::IsReady)
        .StaticProperty("IsApplicationQuiting", &GameGlobal::IsApplicationQuiting)
        .StaticProperty("DebugMode", &GameGlobal::DebugMode, &GameGlobal::SetDebugMode)
        .Method("Setup()", &GameGlobal::Setup)
        .Method("ResetGame()", &GameGlobal::ResetGame)
        .Method("Quit()", &GameGlobal::Quit);
}

Task<> GameGlobal::Setup() {
    GetSceneObject().KeepAcrossScenes();
    Application::SetRunsInBackground(true);
    co_await Init();
}

Task<> GameGlobal::ReleaseCache() {
    co_await m_organizer->ReleaseCache();
}

Task<> GameGlobal::InitSingleton() {
    if (m_isReady) co_return;
    RenewLuaReferences();
    VEXA::Utility::Timer::Reset();
    GameUtility::InitRandom();
    co_await m_organizer->InitSingletons();
    if (const auto effects = VEXA::VFX::VFXManager::Instance())
        effects->OnPostProcessEffect = &ActorVisualHelper::OnPostProcessEffect;
    // The script comes after the managers, because its sandbox is made through the bridge that the
    // script manager starts.
    LuaBehaviour::AttachLua(GetSceneObject(), "Manager/GameGlobal");
    m_isReady = true;
}

// The order matters: the effect hook is cleared while its manager can still be found, and the
// scripts are let go before the managers, since the script environment closes without force only
// when C++ holds none of its functions.
Task<> GameGlobal::UninitSingleton() {
    if (!m_isReady) co_return;
    if (const auto effects = VEXA::VFX::VFXManager::Instance()) effects->OnPostProcessEffect = nullptr;
    LetGoOfScripts();
    PaletteFrameVisual::ClearAllAnimation(); // the clips' meshes and textures go with the asset manager
    co_await m_organizer->UninitSingletons();
    m_isReady = false;
}

void GameGlobal::ResetGame() {
    // The caller returns before the reset begins, so a script may ask for it from its own code.
    // The last argument selects the total reset.
    DelayInvokeInFrames(1, [] { VEXA::Scene::SceneManager::LoadScene(std::string(FirstSceneName), true); });
}

void GameGlobal::Quit() {
    Application::Quit();
}

bool GameGlobal::IsApplicationQuiting() {
    return Services::Use<Flags>().isQuitting;
}

bool GameGlobal::DebugMode() {
    return Services::Use<Flags>().debugMode;
}

void GameGlobal::SetDebugMode(bool on) {
    Services::Use<Flags>().debugMode = on;
}

void GameGlobal::OnQuit() {
    // Nothing here sets it back, so the flag stays true until the process ends.
    Services::Use<Flags>().isQuitting = true;
}

// The root survives a total reset, so its script components and callbacks do not vanish with a
// scene and must be removed by hand. The last step is undone by `RenewLuaReferences` at the next
// set-up.
void GameGlobal::LetGoOfScripts() {
    Extensions::RemoveComponent<LuaBehaviour>(*this);
    Extensions::RemoveComponent<LuaInjector>(*this);
    // What the scripts scheduled or registered on the root would outlive them, and keep their environment open.
    StopAllRoutines();
    for (auto* fetcher : GetSceneObject().GetComponents<VEXA::Network::RemoteFetcher>()) fetcher->DestroyNow();
    Contained([this] { CleanUp(); });
    ReleaseLuaReferences();
}
