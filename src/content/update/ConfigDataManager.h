#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Network {
class RemoteFetcher;
}

namespace VEXA::Proto {
class GameDynamicConfig;
class GameDynamicConfigEntry;
} // namespace VEXA::Proto

/// What the client needs before it can talk to any server: the player's preferences, which the script on this
/// manager's object keeps, and the *dynamic configuration*, which lists the servers' addresses for each locale.
///
/// The configuration is fetched from the addresses built into the application and kept in a cache, which stands in
/// when the last permitted fetch brings no reply. The entry for the preferences' "currentLocale" is published at the
/// data path "DynamicConfig". When there is none to be had, "ShowMessageOK" offers the player a reset.
class ConfigDataManager final : public VEXA::Utility::SingletonBehaviour<ConfigDataManager> {
public:
    using LoadPreferencesDelegate = Engine::Callable<void()>;
    using GetPreferencesDelegate = Engine::Callable<Engine::Table()>;
    using SetPreferencesDelegate = Engine::Callable<void(Engine::Table)>;
    using GetSaltDelegate = Engine::Callable<std::uint32_t()>;

    // The script's functions of these names. The salt is the key that scrambles the cache.
    LoadPreferencesDelegate LoadPreferences;
    GetPreferencesDelegate GetPreferences;
    SetPreferencesDelegate SetPreferences;
    GetSaltDelegate GetSalt;

    std::shared_ptr<VEXA::Proto::GameDynamicConfig> DynamicConfig;
    std::shared_ptr<VEXA::Proto::GameDynamicConfigEntry> CurrentDynamicConfig;

    /// None before start-up and after tear-down.
    Engine::Table Preferences() const { return GetPreferences ? GetPreferences() : nullptr; }

    /// Binds the four functions and loads the preferences. Throws when the script lacks one.
    void InitPreferences();

    /// Fetches after `delay` seconds, in place of a load that is under way; not once an entry has been chosen.
    void ReloadDynamicConfig(float delay);

    /// Takes a reply, or none for a failed fetch. One without entries counts as invalid.
    void ProcessDynamicConfig(const std::optional<std::string>& content);

    /// Chooses the first entry of the current locale, else the first of all, and publishes it.
    void UpdateCurrentDynamicConfigEntry();

    /// A cache that is missing, damaged or written under another salt changes nothing.
    void LoadDynamicConfigFromCache();
    void SaveDynamicConfigToCache() const;

    static void Describe(Engine::Type<ConfigDataManager>& type);

private:
    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;
    void OnDestroy() override;

    Engine::Task<> FetchDynamicConfig(float delay);
    void ReportFailure();
    void Close();

    Engine::Handle<VEXA::Network::RemoteFetcher> m_fetcher;
    int m_dynamicConfigRetryCount = 0;

    /// The configuration names the server that sends scripts, so without this only HTTPS and loopback are asked.
    bool m_allowPlainHttp = false;

    std::string m_dynamicConfigCachePath;
    Engine::Table m_table;
    unsigned m_loadNumber = 0;
};
