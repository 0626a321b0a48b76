#pragma once

#include "core/managers/SingletonOrganizer.h"
#include "engine/base/types/Table.h"
#include "support/common/EngineRig.h"

namespace Test {

/// The real client, with its managers and scripts, on the content that every game starts from.
///
/// Above that lies `tests/support/content`, which keeps the client quiet: the first scene is empty, nothing is
/// fetched, no window opens, and the log shows every line. Above both lies what is authored before `Boot`; a file
/// replaces the one of its path, such as a manager's template "Resources/Managers/LuaManager.json".
/// Nothing is drawn unless `EnableDrawing` comes before `Boot`.
class ClientRig : public EngineRig {
public:
    ClientRig();

    /// For `require(module)` and for a `LuaInjector`.
    void AddScript(std::string_view module, std::string_view source) const;

    /// A template or a data asset, to be loaded by that reference path.
    void AddTemplate(std::string_view refPath, std::string_view json) const;

    /// `AddRows("SceneConfig", R"([{"sceneName": "SceneLobby"}])")`.
    void AddRows(std::string_view table, std::string_view jsonRows) const;

    /// A scene of one object with these components: `AddScene("Lobby", R"({"$type": "SceneLobby"})")`.
    void AddScene(std::string_view name, std::string_view jsonComponents = "") const;

    /// Packs, starts anew, and runs frames until the first scene has been entered. Throws when start-up fails.
    void Boot(std::source_location line = std::source_location::current());

    /// The same on the content as it was last packed.
    void Reboot(std::source_location line = std::source_location::current());

    /// Runs frames until the change is complete, and throws its failure.
    void ChangeScene(std::string name, bool totalReset = false,
                     std::source_location line = std::source_location::current());

    /// Runs code among the game's scripts and gives its first result: `RunLua("return 1 + 1").To<int>()`.
    static Engine::Value RunLua(std::string_view code);

    /// The same as a coroutine, resumed once a frame until it ends; it may use the module "Framework/Async". Without
    /// a budget, it waits for another thread or process.
    void PlayLua(std::string_view code, std::optional<FrameBudget> budget = std::nullopt,
                 std::source_location line = std::source_location::current());

    /// Brings up a manager that the root's template does not list, as the organizer would have.
    template <class T>
    T& AddManager(const std::function<void(T&)>& prepare = nullptr,
                  std::source_location line = std::source_location::current()) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Manager");
        T& manager = object.AddComponent<T>(prepare);
        Await(VEXA::Utility::SingletonOrganizer::Instance()->RegsiterInstance(object)->Init(), {"its start", line});
        return manager;
    }
};

} // namespace Test
