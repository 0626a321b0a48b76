/*
 * Owns the bridge and connects it to the asset manager, the frame loop and the life cycle of
 * managers. Modules that the scripts require come back through `LuaLoader`, and saved tables pass
 * through the scripts' encoders on their way to and from files. Shutting down has a patient path,
 * awaited in `UninitSingleton`, and an immediate one in the destruction hook, which cannot wait.
 */
#include "core/lua/LuaManager.h"

#include "content/assets/QuietLoads.h"
#include "core/lua/RoutineRunner.h"
#include "engine/animation/Tweens.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace VEXA::Lua {

using namespace Engine;
using VEXA::Asset::AssetManager;

ENGINE_REGISTER(LuaManager);

void LuaManager::Describe(Type<LuaManager>& type) {
    DescribeManager(type)
        .Field("m_gcInterval", &LuaManager::m_gcInterval)
        .PrivateField("m_bridge", &LuaManager::m_bridge)
        .Property("Bridge", [](LuaManager& self) { return self.m_bridge; })
        .Method("NewTable()", &LuaManager::NewTable)
        .Method("DoString(code)", &LuaManager::DoString)
        .Method("DoAsset(path, env, forceReload = false)", &LuaManager::DoAsset)
        .Method("LuaLoader(searchPath, requirePath)", &LuaManager::LuaLoader)
        .Method("SaveToFile(table, path, keyHash = 0, pbTypeName = '')", &LuaManager::SaveToFile)
        .Method("LoadFromFile(path, keyHash = 0, pbTypeName = '')", &LuaManager::LoadFromFile);
}

// "@a/b" reads the asset "a/b" and ignores the search path; the name "b" under the search path "a"
// reads "a/b" as well.
std::optional<Bytes> LuaManager::LuaLoader(std::string_view searchPath, std::string_view requirePath) const {
    const auto assets = AssetManager::Instance();
    if (!assets) return std::nullopt;
    if (requirePath.starts_with('@')) return assets->GetBytes(requirePath.substr(1));
    // A miss is ordinary from here on, since the bridge tries one search path after another. The
    // "@" form has returned before this guard exists.
    const VEXA::Asset::QuietLoads quiet(*assets);
    return assets->GetBytes(fmt::format("{}/{}", searchPath, requirePath));
}

void LuaManager::SaveToFile(const Table& table, const std::string& path, std::uint32_t keyHash,
                            std::string_view pbTypeName) const {
    if (!table) return;
    // Untyped, so that an encoder which fails by returning nil does not pass for one that gave no bytes.
    const Value content =
        pbTypeName.empty() ? m_bridge->JsonEncode.Call(table) : m_bridge->ProtobufEncode.Call(pbTypeName, table);
    // Checked before anything is written, so a failed encoding leaves an existing file as it was.
    if (content.GetKind() != Value::Kind::Text) throw Error("the scripts could not encode the table for '{}'", path);
    AssetManager::WriteBytes(path, content.AsText(), keyHash);
}

// The key and the type name must be those given to `SaveToFile`, as neither is stored by this
// code: a table saved as JSON must be loaded without a type name.
Table LuaManager::LoadFromFile(const std::string& path, std::uint32_t keyHash, std::string_view pbTypeName) const {
    const std::optional<Bytes> content = AssetManager::ReadBytes(path, keyHash);
    if (!content) return nullptr;
    return pbTypeName.empty() ? m_bridge->JsonDecode(*content) : m_bridge->ProtobufDecode(pbTypeName, *content);
}

Task<> LuaManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    // Scripts can hold the bridge for longer than this manager lives.
    m_bridge->Init([self = Handle<LuaManager>(this)](std::string_view searchPath, std::string_view requirePath) {
        return self->LuaLoader(searchPath, requirePath);
    });
}

// Routine runners and scripted tweens go first, because the callbacks they hold would keep the
// environment from being disposed and make `Release` wait and then use force.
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
    // This call publishes the instance, and `Bridge` dereferences the pointer unchecked, so the
    // bridge must exist by now.
    SingletonBehaviour::OnCreate();
}

// With an interval of 300 it ticks at frames 300, 600 and so on. Zero or less turns ticking off,
// and the first test also keeps zero from reaching the modulo.
void LuaManager::OnFrame() {
    if (m_gcInterval > 0 && Time::FrameCount() % m_gcInterval == 0) m_bridge->Tick();
}

void LuaManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    m_bridge->Close();
}

} // namespace VEXA::Lua
