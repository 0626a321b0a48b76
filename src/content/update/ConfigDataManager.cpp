#include "content/update/ConfigDataManager.h"

#include "content/assets/AssetManager.h"
#include "content/locale/LocaleManager.h"
#include "core/log/LogTool.h"
#include "core/lua/LuaInjector.h"
#include "core/managers/GameGlobal.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/base/types/Type.h"
#include "net/http/RemoteFetcher.h"
#include "net/http/Secrets.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"

#include <fmt/format.h>

using namespace Engine;
using VEXA::Asset::AssetManager;
using VEXA::Debug::LogTool;
using VEXA::Network::FetchResult;
using VEXA::Proto::GameDynamicConfig;
using VEXA::Proto::GameDynamicConfigEntry;

namespace {

constexpr std::string_view LogTag = "Config";

/// The cache's file, and the data path of the chosen entry.
constexpr std::string_view ConfigName = "DynamicConfig";
constexpr float SecondsBeforeRetry = 5;

std::vector<std::string> ConfigUrls() {
    const auto constants = AssetManager::Instance()->ConstConfig;
    if (!constants) return {};
    return {constants->localedconfigurl().begin(), constants->localedconfigurl().end()};
}

std::shared_ptr<GameDynamicConfig> ParseReply(std::string_view content) {
    const auto config = ProtoExtension::FromJson<GameDynamicConfig>(content);
    if (!config || !config->entries().empty()) return config;
    LogTool::LogError(LogTag, "Dynamic config has no entries");
    return nullptr;
}

std::shared_ptr<GameDynamicConfigEntry> ChooseEntry(const GameDynamicConfig& config,
                                                    const std::optional<std::string>& locale) {
    const auto& entries = config.entries();
    if (entries.empty()) return nullptr;
    const auto match =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.locale() == locale; });
    return std::make_shared<GameDynamicConfigEntry>(match != entries.end() ? *match : entries[0]);
}

/// The cache is a convenience: a full or failing disk must not keep the player from a configuration that has arrived.
template <class Work>
void TryCache(Work work) {
    try {
        work();
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
    }
}

} // namespace

ENGINE_REGISTER(ConfigDataManager);

void ConfigDataManager::Describe(Type<ConfigDataManager>& type) {
    using Self = ConfigDataManager;
    DescribeManager(type)
        .PrivateField("m_fetcher", &Self::m_fetcher)
        .PrivateField("m_dynamicConfigRetryCount", &Self::m_dynamicConfigRetryCount)
        .PrivateField("m_allowPlainHttp", &Self::m_allowPlainHttp)
        .Property("LoadPreferences", &Self::LoadPreferences)
        .Property("GetPreferences", &Self::GetPreferences)
        .Property("SetPreferences", &Self::SetPreferences)
        .Property("GetSalt", &Self::GetSalt)
        .Property("Preferences", &Self::Preferences)
        .Property("DynamicConfig", &Self::DynamicConfig)
        .Property("CurrentDynamicConfig", &Self::CurrentDynamicConfig)
        .Method("InitPreferences()", &Self::InitPreferences)
        .Method("ReloadDynamicConfig(delay = 0)", &Self::ReloadDynamicConfig)
        .Method("ProcessDynamicConfig(content)", &Self::ProcessDynamicConfig)
        .Method("UpdateCurrentDynamicConfigEntry()", &Self::UpdateCurrentDynamicConfigEntry)
        .Method("LoadDynamicConfigFromCache()", &Self::LoadDynamicConfigFromCache)
        .Method("SaveDynamicConfigToCache()", &Self::SaveDynamicConfigToCache);
}

void ConfigDataManager::InitPreferences() {
    auto* script = GetComponent<VEXA::Lua::LuaInjector>();
    m_table = script ? script->Sandbox() : nullptr;
    const auto bind = [this](std::string_view name, Function& function) {
        function = m_table.Get(name).Or<Function>();
        if (!function) throw Error("the script of the configuration manager defines no function '{}'", name);
    };
    bind("LoadPreferences", LoadPreferences);
    bind("GetPreferences", GetPreferences);
    bind("SetPreferences", SetPreferences);
    bind("GetSalt", GetSalt);
    LoadPreferences();
}

void ConfigDataManager::ReloadDynamicConfig(float delay) {
    if (!CurrentDynamicConfig) FetchDynamicConfig(delay);
}

void ConfigDataManager::ProcessDynamicConfig(const std::optional<std::string>& content) {
    const bool mayRetry = m_dynamicConfigRetryCount > 0;
    if (content) DynamicConfig = ParseReply(*content);
    else if (!mayRetry) TryCache([this] { LoadDynamicConfigFromCache(); });

    if (DynamicConfig) {
        TryCache([this] { SaveDynamicConfigToCache(); });
        UpdateCurrentDynamicConfigEntry();
    } else if (mayRetry) {
        --m_dynamicConfigRetryCount;
        LogTool::LogError(LogTag, "Dynamic config fetch failed, retry in 5 seconds");
        ReloadDynamicConfig(SecondsBeforeRetry);
    } else {
        ReportFailure();
    }
}

void ConfigDataManager::UpdateCurrentDynamicConfigEntry() {
    const Value preferred = Preferences().Get("currentLocale");
    const auto locale = preferred.IsNone() ? std::nullopt : std::optional(preferred.ToString());
    if (DynamicConfig && !(CurrentDynamicConfig && CurrentDynamicConfig->locale() == locale))
        CurrentDynamicConfig = ChooseEntry(*DynamicConfig, locale);
    if (IsAlive()) SetData(ConfigName, CurrentDynamicConfig);
}

void ConfigDataManager::LoadDynamicConfigFromCache() {
    const std::optional<Bytes> bytes = AssetManager::ReadBytes(m_dynamicConfigCachePath, GetSalt());
    const auto cached = std::make_shared<GameDynamicConfig>();
    if (bytes && cached->ParseFromString(*bytes) && !cached->entries().empty()) DynamicConfig = cached;
}

void ConfigDataManager::SaveDynamicConfigToCache() const {
    if (!DynamicConfig) return;
    const Bytes bytes = ProtoExtension::ByteString(*DynamicConfig);
    AssetManager::WriteBytes(m_dynamicConfigCachePath, bytes, GetSalt());
}

Task<> ConfigDataManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    m_dynamicConfigCachePath = AssetManager::GetWritablePath(ConfigName).value_or("");
    InitPreferences();
    if (!GameGlobal::DebugMode()) ReloadDynamicConfig(0);
}

Task<> ConfigDataManager::UninitSingleton() {
    co_await SingletonBehaviour::UninitSingleton();
    Close();
}

void ConfigDataManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    Close();
}

Task<> ConfigDataManager::FetchDynamicConfig(float delay) {
    const unsigned number = ++m_loadNumber;
    const std::vector<std::string> urls = ConfigUrls();
    LogTool::LogDebug(LogTag, CurlQuarn::Secrets::Masked(fmt::to_string(fmt::join(urls, ", "))));
    co_await VEXA::Utility::AsyncBehaviour::ForSeconds(delay);
    if (number != m_loadNumber) co_return;

    m_fetcher->m_requireHttps = !m_allowPlainHttp;
    const FetchResult result = co_await m_fetcher->StartFetch(urls);
    if (number != m_loadNumber) co_return;
    ProcessDynamicConfig(result == FetchResult::Succeed ? m_fetcher->Text() : std::nullopt);
}

void ConfigDataManager::ReportFailure() {
    constexpr std::string_view TextKey = "DynamicConfigFetchFailed";
    const auto texts = VEXA::Locale::LocaleManager::Instance();
    const Callable<void(const Value&)> reset = [](const Value&) { GameGlobal::Instance()->ResetGame(); };
    TriggerEvent("ShowMessageOK", texts ? texts->GetString(TextKey) : std::string(TextKey), reset);
}

void ConfigDataManager::Close() {
    ++m_loadNumber;
    LoadPreferences = nullptr;
    GetPreferences = nullptr;
    SetPreferences = nullptr;
    GetSalt = nullptr;
    m_table = nullptr;
}
