/*
 * Opens the patch window, waits until a dynamic config entry has been chosen, and hands its first
 * check URL and the request parameters to the patch manager, which then verifies the patch data.
 */
#include "core/scene/ScenePatch.h"

#include "content/assets/AssetManager.h"
#include "content/update/ConfigDataManager.h"
#include "content/update/PatchManager.h"
#include "core/log/LogTool.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/base/types/Type.h"
#include "proto/schemas/config.pb.h"
#include "ui/windows/UIManager.h"

using namespace Engine;
using VEXA::Asset::AssetManager;
using VEXA::Debug::LogTool;
using VEXA::Patch::PatchManager;
using VEXA::Proto::GameConstConfig;
using VEXA::Proto::GameDynamicConfigEntry;
using VEXA::Utility::AsyncBehaviour;

namespace {

// Null both while there is no config manager and while no entry is chosen, so it can be polled
// from the start.
std::shared_ptr<GameDynamicConfigEntry> ChosenEntry() {
    const auto config = ConfigDataManager::Instance();
    return config ? config->CurrentDynamicConfig : nullptr;
}

ValueMap RequestParams() {
    const AssetManager& assets = *AssetManager::Instance();
    // Without a constant config the request is still built, from the default values of the
    // message.
    const GameConstConfig& constants = assets.ConstConfig ? *assets.ConstConfig : GameConstConfig::default_instance();
    return {{"platform", "android"},
            {"version", assets.FullVersion()},
            {"tiny", constants.tinyclient() ? 1 : 0},
            {"channel", constants.channelid()},
            {"gid", constants.gameid()},
            {"api_version", "2"}};
}

void StartCheck(const GameDynamicConfigEntry& entry) {
    if (entry.updatecheckurls().empty())
        return LogTool::LogError("Patch", "The dynamic config of '{}' has no update check URL", entry.locale());
    PatchManager& updater = *PatchManager::Instance();
    updater.host = entry.updatecheckurls(0);
    updater.patchRequestParams = RequestParams();
    updater.VerifyPatchData();
}

} // namespace

ENGINE_REGISTER(ScenePatch);

void ScenePatch::Describe(Type<ScenePatch>& type) {
    DescribeScene(type);
}

Task<> ScenePatch::Enter() {
    co_await ISceneBase::Enter();
    if (const auto ui = VEXA::UI::UIManager::Instance()) co_await ui->AcquireWindowAsync("Patch");
    co_await AsyncBehaviour::NextUpdate();
    // The wait has no time limit and runs on an object that outlives the scene, so the handle is
    // asked too: it ends the wait once this scene is gone.
    co_await AsyncBehaviour::Until([self = Handle<ScenePatch>(this)] { return !self || ChosenEntry(); });
    // The wait ends for a dead scene as well, which may have no entry to read.
    if (IsAlive()) StartCheck(*ChosenEntry());
}
