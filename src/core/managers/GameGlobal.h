#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Utility {
class SingletonOrganizer;
}

/// The root manager, the one object that lives as long as the process. It has the organizer create the other
/// managers, hosts the global script, and outlasts a total reset, in which everything else is made anew.
class GameGlobal final : public VEXA::Utility::SingletonBehaviour<GameGlobal> {
public:
    /// Makes the root survive scene loads and keeps the game running in the background; then `Init`.
    Engine::Task<> Setup();

    /// Unlike any other manager, it stays the instance.
    Engine::Task<> Uninit() override { return UninitSingleton(); }
    Engine::Task<> ReleaseCache() override;
    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    /// True while the managers stand.
    bool IsReady() const { return m_isReady; }

    /// In the next frame, a total reset that leads back to the first scene.
    void ResetGame();
    void Quit();

    static bool IsApplicationQuiting();

    /// While it is set the dynamic configuration is not fetched.
    static bool DebugMode();
    static void SetDebugMode(bool on);

    static void Describe(Engine::Type<GameGlobal>& type);

    static constexpr std::string_view FirstSceneName = "ScenePatch";

private:
    void OnQuit() override;
    void LetGoOfScripts();

    Engine::Handle<VEXA::Utility::SingletonOrganizer> m_organizer;
    bool m_isReady = false;
};
