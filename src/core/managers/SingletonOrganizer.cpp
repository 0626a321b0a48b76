#include "core/managers/SingletonOrganizer.h"

#include "content/assets/AssetManager.h"
#include "content/assets/AssetReference.h"
#include "core/log/LogTool.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;
using Debug::LogTool;

Task<> Tolerate(Handle<SingletonBehaviourBase> manager, Task<> (SingletonBehaviourBase::*step)()) {
    try {
        if (manager) co_await ((*manager).*step)();
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTool::AssertTag, failure, manager.Get());
    }
}

} // namespace

ENGINE_REGISTER(SingletonOrganizer);

SingletonOrganizer::~SingletonOrganizer() = default;

void SingletonOrganizer::Describe(Type<SingletonOrganizer>& type) {
    DescribeManager(type)
        .PrivateField("m_basements", &SingletonOrganizer::m_basements)
        .PrivateField("m_dynamics", &SingletonOrganizer::m_dynamics)
        .Method("InitSingletons()", &SingletonOrganizer::InitSingletons)
        .Method("UninitSingletons()", &SingletonOrganizer::UninitSingletons)
        .Method("RegsiterInstance(object)", &SingletonOrganizer::RegsiterInstance);
}

Task<> SingletonOrganizer::InitSingletons() {
    m_instances.clear();
    for (const auto basement : m_basements)
        if (auto* manager = RegsiterInstance(basement->Instantiate())) co_await manager->Init();

    const auto assets = VEXA::Asset::AssetManager::Instance();
    if (!LogTool::Assert(assets, "AssetManager is not available")) co_return;
    for (const auto& dynamic : m_dynamics)
        if (SceneObject* object = assets->InstantiateTemplate(dynamic))
            co_await Tolerate(RegsiterInstance(*object), &SingletonBehaviourBase::Init);
}

Task<> SingletonOrganizer::UninitSingletons() {
    for (const Manager manager : NewestFirst()) {
        co_await Tolerate(manager, &SingletonBehaviourBase::Uninit);
        if (manager) manager->GetSceneObject().DestroyNow();
    }
    m_instances.clear();
}

Task<> SingletonOrganizer::ReleaseCache() {
    for (const Manager manager : NewestFirst()) co_await Tolerate(manager, &SingletonBehaviourBase::ReleaseCache);
}

SingletonBehaviourBase* SingletonOrganizer::RegsiterInstance(SceneObject& object) {
    auto* manager = object.GetComponent<SingletonBehaviourBase>();
    if (!LogTool::Assert(manager, fmt::format("{} has no SingletonBehaviourBase attached", object.Name())))
        return nullptr;
    object.SetName(fmt::format("(Singleton)_{}", manager->GetType().Name()));
    object.GetTransform().SetParent(&GetTransform(), false);
    m_instances.emplace_back(manager);
    return manager;
}

} // namespace VEXA::Utility
