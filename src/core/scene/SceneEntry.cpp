#include "core/scene/SceneEntry.h"

#include "core/managers/GameGlobal.h"
#include "core/scene/SceneManager.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/Application.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/types/Type.h"
#include "render/pipeline/CustomRenderPipeline.h"

using namespace Engine;
using VEXA::Render::CustomRenderPipeline;
using VEXA::Scene::SceneManager;

ENGINE_REGISTER(SceneEntry);

void SceneEntry::Describe(Type<SceneEntry>& type) {
    type.Base<Component>()
        .Field("m_gameGlobalTemplate", &SceneEntry::m_gameGlobalTemplate)
        .Field("m_nextScene", &SceneEntry::m_nextScene);
}

Task<> SceneEntry::StartUp() {
    co_await VEXA::Utility::AsyncBehaviour::Until([] { return CustomRenderPipeline::Instance() != nullptr; });
    try {
        m_nextScene = GameGlobal::FirstSceneName;
        SceneManager::RequireScene(m_nextScene);
        auto* root = m_gameGlobalTemplate ? m_gameGlobalTemplate->Instantiate().GetComponent<GameGlobal>() : nullptr;
        if (!root) throw Error("the boot scene names no template with a GameGlobal");
        co_await root->Setup();
    } catch (const std::exception&) {
        Application::Quit(EXIT_FAILURE);
        throw;
    }
    SceneManager::LoadScene(m_nextScene, false);
}
