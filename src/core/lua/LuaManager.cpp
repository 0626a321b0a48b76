#include "core/lua/LuaManager.h"

#include "core/lua/RoutineRunner.h"
#include "engine/animation/Tweens.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace VEXA::Lua {

using namespace Engine;

ENGINE_REGISTER(LuaManager);

void LuaManager::Describe(Type<LuaManager>& type) {
    DescribeManager(type)
        .Field("m_gcInterval", &LuaManager::m_gcInterval)
        .PrivateField("m_bridge", &LuaManager::m_bridge)
        .Property("Bridge", [](LuaManager& self) { return self.m_bridge; })
        .Method("NewTable()", &LuaManager::NewTable)
        .Method("DoString(code)", &LuaManager::DoString)
        .Method("DoAsset(path, env, forceReload = false)", &LuaManager::DoAsset);
}

Task<> LuaManager::UninitSingleton() {
    RoutineRunner::ShutdownAll();
    Tweens::KillScripted();
    co_await SingletonBehaviour::UninitSingleton();
    co_await m_bridge->Release();
}

Task<> LuaManager::ReleaseCache() {
    m_bridge->GC();
    co_await SingletonBehaviour::ReleaseCache();
}

void LuaManager::OnCreate() {
    // A template may have set it to none.
    if (!m_bridge) m_bridge = std::make_shared<LuaBridge>();
    SingletonBehaviour::OnCreate();
}

void LuaManager::OnFrame() {
    if (m_gcInterval > 0 && Time::FrameCount() % m_gcInterval == 0) m_bridge->Tick();
}

void LuaManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    m_bridge->Close();
}

} // namespace VEXA::Lua
