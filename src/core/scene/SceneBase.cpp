#include "core/scene/SceneBase.h"

#include "content/tables/XlsxManager.h"
#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "engine/device/Links.h"
#include "net/http/Secrets.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/xlsx.pb.h"
#include "render/sound/SFXManager.h"
#include <fmt/format.h>

namespace VEXA::Scene {
namespace {

using namespace Engine;

struct Current final : Service {
    Handle<SceneBase> scene;
};

} // namespace

ENGINE_REGISTER(SceneBase);

void SceneBase::Describe(Type<SceneBase>& type) {
    type.Base<DelegatedBehaviour>()
        .StaticProperty("CurrentScene", &SceneBase::CurrentScene)
        .Method("Init()", &SceneBase::Init)
        .Method("Uninit()", &SceneBase::Uninit)
        .Method("LoadData(stageName = '')", &SceneBase::LoadData)
        .Method("GetConfig()", &SceneBase::GetConfig)
        .Method("OpenUrlExternal(url)", [](SceneBase&, const std::string& url) { OpenUrlExternal(url); })
        .Static("OpenUrlExternal(url)", &SceneBase::OpenUrlExternal);
}

Handle<SceneBase> SceneBase::CurrentScene() {
    return Services::Use<Current>().scene;
}

std::shared_ptr<const Proto::SceneConfig> SceneBase::GetConfig() const {
    const auto tables = Xlsx::XlsxManager::Instance();
    return tables ? tables->Get<Proto::SceneConfig>(GetType().Name()) : nullptr;
}

void SceneBase::OpenUrlExternal(const std::string& url) {
    if (const auto why = Links::Open(url))
        Log::Warning(fmt::format("Cannot open '{}': {}", CurlQuarn::Secrets::Masked(url), *why));
}

void SceneBase::OnCreate() {
    DelegatedBehaviour::OnCreate();
    Services::Use<Current>().scene = this;
}

void SceneBase::PlaySceneMusic(const std::optional<std::string>& bgm) {
    constexpr float SwitchTimeMs = 0.5f;
    const auto sound = SFX::SFXManager::Instance();
    if (!bgm || !sound) return;
    if (sound->GetCurrentMusicId() == 0 || sound->GetCurrentMusic() != *bgm) sound->PlayMusic(*bgm, SwitchTimeMs);
}

} // namespace VEXA::Scene
