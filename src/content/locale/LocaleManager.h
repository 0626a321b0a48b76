#pragma once

#include "core/managers/SingletonBehaviour.h"

#include <unordered_map>

namespace VEXA::Locale {

/// The texts of the current language, which at start-up is the "language" of the scripts' preferences.
///
/// A language's file is a record for each text and nothing else: the string hash of its key and its length, both
/// 32 bits little-endian, and the text in UTF-8. The keys themselves are not stored.
class LocaleManager final : public Utility::SingletonBehaviour<LocaleManager> {
public:
    /// The language outlasts the manager. Bundle variants follow a change at once, the texts at the next `LoadData`.
    static const std::string& Language();
    static void SetLanguage(std::string language);

    /// A missing file is logged and leaves the texts as they were. A malformed one throws.
    void LoadData();

    bool IsExist(std::string_view key) const;
    bool IsExist(std::uint32_t hashKey) const { return m_localeMap.contains(hashKey); }

    /// A missing text is logged and gives the key itself.
    std::string GetString(std::string_view key) const;
    std::optional<std::string> GetString(std::uint32_t hashKey) const;

    /// Replaces "{0}", "{1}" and so on by the text form of that argument, and "{{" and "}}" by a brace.
    /// Throws for any other brace, and for a number that has no argument.
    static std::string FormatString(std::string_view text, Engine::Arguments arguments);

    template <class... Given>
    std::string GetStringFormat(std::string_view key, const Given&... given) const {
        return FormatString(GetString(key), Engine::Detail::ArgumentPack<sizeof...(Given)>(given...));
    }

    /// The current language's variant of a path: "UI/icons.ab" gives "UI/i18n/chs/icons.ab". None for an empty one.
    static std::optional<std::string> GetSubstitutePath(std::string_view path);

    /// The path without the folders of any language.
    static std::string GetUnlocalisedPath(std::string_view path);

    static void Describe(Engine::Type<LocaleManager>& type);

private:
    Engine::Task<> InitSingleton() override;
    void ReadTexts(std::string_view bytes);

    std::string m_dataPath = "Data/Localization";
    std::unordered_map<std::uint32_t, std::string> m_localeMap;
};

} // namespace VEXA::Locale
