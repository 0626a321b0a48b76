/*
 * Loads the texts of the current language into a map keyed by string hash, and serves them to code
 * and scripts. Start-up sets the language first and then loads, since the file's name contains the
 * language. Lookups by key hash it and go through the lookup by hash. The static functions need
 * only the language, not a live manager: they fill placeholders and convert paths to and from
 * their language variants.
 */
#include "content/locale/LocaleManager.h"

#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Service.h"
#include "engine/base/types/Type.h"

#include <charconv>

namespace VEXA::Locale {
namespace {

using namespace Engine;
using Debug::LogTool;
using Utility::RuntimeUtilitly;

constexpr std::string_view LogTag = "Localization";

// Held as a service rather than in the manager, so the static functions can use it whether or not
// a manager exists.
struct CurrentLanguage final : Service {
    std::string code = "chs";
};

/// Takes "0}" off the front of `rest`; none when that is not how it begins.
std::optional<std::size_t> TakePlaceholder(std::string_view& rest) {
    std::size_t number = 0;
    // Being unsigned, the number takes no minus sign, and one too large for `size_t` is an error
    // instead of wrapping round. So "{-1}", "{}" and "{x}" are all refused.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (error != std::errc() || !rest.starts_with('}')) return std::nullopt;
    rest.remove_prefix(1);
    return number;
}

} // namespace

ENGINE_REGISTER(LocaleManager);

void LocaleManager::Describe(Type<LocaleManager>& type) {
    DescribeManager(type)
        .PrivateField("m_dataPath", &LocaleManager::m_dataPath)
        .StaticProperty("Language", &Language, &SetLanguage)
        .Method("LoadData()", &LocaleManager::LoadData)
        .Method("IsExist(key)", [](LocaleManager& self, std::string_view key) { return self.IsExist(key); })
        .Method("IsExist(hashKey)", [](LocaleManager& self, std::uint32_t hashKey) { return self.IsExist(hashKey); })
        .Method("GetString(key)", [](LocaleManager& self, std::string_view key) { return self.GetString(key); })
        .Method("GetString(hashKey)",
                [](LocaleManager& self, std::uint32_t hashKey) { return self.GetString(hashKey); })
        .Method("GetStringFormat(key, ...)",
                [](LocaleManager& self, std::string_view key, Arguments arguments) {
                    return FormatString(self.GetString(key), arguments);
                })
        .Method("FormatString(text, ...)", [](LocaleManager&, std::string_view text,
                                              Arguments arguments) { return FormatString(text, arguments); })
        .Static("GetSubstitutePath(path)",
                [](std::optional<std::string_view> path) { return GetSubstitutePath(path.value_or("")); });
}

const std::string& LocaleManager::Language() {
    return Services::Use<CurrentLanguage>().code;
}

void LocaleManager::SetLanguage(std::string language) {
    Services::Use<CurrentLanguage>().code = std::move(language);
}

void LocaleManager::LoadData() {
    // With the default folder and language this is "Data/Localization/localization_chs".
    const std::string path = fmt::format("{}/localization_{}", m_dataPath, Language());
    auto assets = Asset::AssetManager::Instance();
    const std::optional<Bytes> bytes = assets ? assets->GetBytes(path) : std::nullopt;
    if (!bytes) return LogTool::LogError(LogTag, "localization data for language {} not found", Language());
    try {
        ReadTexts(*bytes);
    } catch (const Error& error) {
        // `ReadTexts` starts from an empty map and adds one entry for each good record, so the
        // size plus one is the number of the record that failed. If two were read, the message
        // names record 3.
        throw Error("cannot load the texts '{}': record {}: {}", path, m_localeMap.size() + 1, error.what());
    }
}

bool LocaleManager::IsExist(std::string_view key) const {
    return IsExist(RuntimeUtilitly::CalculateHash(key));
}

std::string LocaleManager::GetString(std::string_view key) const {
    // The hash overload gives none silently, so the warning is logged here, where the key is still
    // known.
    if (std::optional<std::string> text = GetString(RuntimeUtilitly::CalculateHash(key))) return std::move(*text);
    LogTool::LogWarning(LogTag, "Missing localization: {}", key);
    return std::string(key);
}

std::optional<std::string> LocaleManager::GetString(std::uint32_t hashKey) const {
    const auto found = m_localeMap.find(hashKey);
    return found != m_localeMap.end() ? std::optional(found->second) : std::nullopt;
}

std::string LocaleManager::FormatString(std::string_view text, Arguments arguments) {
    std::string result;
    // Each round copies the plain text up to the next brace and then deals with that brace. With
    // the argument 5, "{0}/{{x}}" gives "5", then "/" and "{", then "x" and "}": "5/{x}".
    for (std::string_view rest = text;;) {
        const std::size_t at = rest.find_first_of("{}");
        result += rest.substr(0, at);
        if (at == std::string_view::npos) return result;

        const char brace = rest[at];
        rest.remove_prefix(at + 1);
        // Doubled braces must be tested before placeholders, or the first of "{{" would be taken
        // for the start of a malformed one.
        if (rest.starts_with(brace)) {
            result += brace;
            rest.remove_prefix(1);
            continue;
        }
        const std::optional<std::size_t> number = brace == '{' ? TakePlaceholder(rest) : std::nullopt;
        if (!number) throw Error("the text '{}' has a brace that belongs to no placeholder", text);
        if (*number >= arguments.size()) throw Error("the text '{}' has no argument for {{{}}}", text, *number);
        // The argument's text goes straight into the result and is not scanned again, so braces in
        // it are kept as they are.
        result += arguments[*number].ToString();
    }
}

std::optional<std::string> LocaleManager::GetSubstitutePath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // Without a slash `rfind` gives `npos`, and adding one wraps to 0: the folder part is empty,
    // and "icons.ab" becomes "i18n/chs/icons.ab".
    const std::size_t fileName = path.rfind('/') + 1;
    return fmt::format("{}i18n/{}/{}", path.substr(0, fileName), Language(), path.substr(fileName));
}

std::string LocaleManager::GetUnlocalisedPath(std::string_view path) {
    constexpr std::string_view marker = "/i18n/";
    // The added slash lets the marker also match a path that begins with "i18n/"; it is taken off
    // again at the end.
    std::string result = fmt::format("/{}", path);
    for (auto at = result.find(marker); at != std::string::npos; at = result.find(marker, at)) {
        const std::size_t end = result.find('/', at + marker.size());
        // What follows the marker is then a file name and not a language folder, so
        // "UI/i18n/icons.ab" stays whole.
        if (end == std::string::npos) break;
        // Erases from the marker's first slash up to the slash after the language, which stays as
        // the separator: "/UI/i18n/chs/icons.ab" becomes "/UI/icons.ab". The search resumes at
        // that same slash, so a language folder directly after it is found too.
        result.erase(at, end - at);
    }
    return result.substr(1);
}

Task<> LocaleManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    SetLanguage(GetDataAs<Table>("Config/GamePreferences").Get("language").ToString());
    LoadData();
}

void LocaleManager::ReadTexts(std::string_view bytes) {
    m_localeMap.clear();
    for (ByteReader reader(bytes); !reader.AtEnd();) {
        const auto hashKey = reader.TakeLittleEndian<std::uint32_t>();
        const ByteView text = reader.TakeCounted();
        // Only hashes are stored, so two different keys with the same hash are refused here just
        // like a repeated key.
        if (!m_localeMap.try_emplace(hashKey, text).second) throw Error("an earlier record has the same key");
    }
}

} // namespace VEXA::Locale
