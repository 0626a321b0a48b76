/*
 * Turns scripts, templates, rows and scenes into authored files at fixed paths, then starts the
 * client on the packed result. `Boot` packs and hands over to `Reboot`, which restarts the
 * application and runs frames until a scene other than the transition scene has loaded. Scene
 * changes and scripts are then driven through the waits of `EngineRig`, and failures carry the
 * caller's line.
 */
#include "support/common/ClientRig.h"

#include "core/lua/LuaManager.h"
#include "core/scene/SceneManager.h"
#include "engine/base/Error.h"

namespace Test {

using namespace Engine;
using VEXA::Lua::LuaManager;
using VEXA::Scene::SceneManager;

ClientRig::ClientRig() {
    for (const char* tree : {"src/render/shaders", "sample/base", "tests/support/content"})
        baseTrees.push_back(SourcePath(tree));
}

void ClientRig::AddScript(std::string_view module, std::string_view source) const {
    Author(fmt::format("Assets/Lua/{}.lua", module), source);
}

void ClientRig::AddTemplate(std::string_view refPath, std::string_view json) const {
    Author(fmt::format("Assets/{}.json", refPath), json);
}

void ClientRig::AddRows(std::string_view table, std::string_view jsonRows) const {
    Author(fmt::format("Assets/Data/Xlsx/{}.table.json", table), jsonRows);
}

void ClientRig::AddScene(std::string_view name, std::string_view jsonComponents) const {
    // Doubled braces come out as single ones: "Lobby" without components gives `{"children":
    // [{"name": "Lobby", "components": []}]}`. The name goes in unescaped.
    Author(fmt::format("Scenes/{}.json", name),
           fmt::format(R"({{"children": [{{"name": "{}", "components": [{}]}}]}})", name, jsonComponents));
}

void ClientRig::Boot(std::source_location line) {
    // The old application has to be gone before its content folder is packed again.
    Stop();
    Pack();
    Reboot(line);
}

void ClientRig::Reboot(std::source_location line) {
    Restart();
    // Shared with the listener, which stays registered and may still set the flag if the wait
    // below throws.
    const auto entered = std::make_shared<bool>();
    const SceneManager::SceneEvent listener = [entered](const std::string& name) {
        *entered |= name != SceneManager::TransitionSceneName;
    };
    SceneManager::PostSceneLoad().Add(listener);
    // The start-up reads bundles on the pool, and starts the managers' threads.
    RunUntil([&] { return *entered || Application::IsQuitting(); }, FrameLength, {"the first scene", line});
    SceneManager::PostSceneLoad().Remove(listener);
    // The wait also ends when the application quits, so only the flag tells a start from a
    // failure.
    if (!*entered) throw Error("the start-up failed; the log says why");
    // The change ends once unused memory has been given back.
    Frames(2);
}

void ClientRig::ChangeScene(std::string name, bool totalReset, std::source_location line) {
    // A scene may read bundles on the pool, and a total reset stops and starts the managers' threads.
    const std::string what = fmt::format("the change to {}", name);
    // The name is moved away here, which is why the text for the failure is made before.
    Await(SceneManager::LoadSceneViaTransition(std::move(name), totalReset), {what, line});
}

Value ClientRig::RunLua(std::string_view code) {
    const ValueList results = LuaManager::Instance()->Bridge().DoString(code, "test");
    return results.empty() ? Value() : results.front();
}

void ClientRig::PlayLua(std::string_view code, std::optional<FrameBudget> budget, std::source_location line) {
    // The script advances inside the wait's condition, which is asked before each frame and once
    // after the last: a budget of 1 allows two resumes, the first before any frame.
    const auto resume = LuaManager::Instance()->Bridge().Env()->LoadCoroutine(code, "test");
    const Awaited awaited{"the script's end", line};
    if (budget) RunUntil([&] { return !resume(); }, *budget, awaited);
    else RunUntil([&] { return !resume(); }, FrameLength, awaited);
}

} // namespace Test
