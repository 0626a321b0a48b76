/*
 * Decides which log messages pass, by tag and level, and converts the filter from and to text.
 * LogTool puts one filter in force, and Passes asks it from any thread. s_lock covers both the
 * pointer to that filter and the changes to its contents, so the setters take it as well.
 */
#include "core/log/LogTags.h"

#include "core/util/Text.h"
#include "engine/base/types/Type.h"

#include <charconv>
#include <mutex>

namespace VEXA::Debug {
namespace {

using namespace Engine;
using namespace Utility;

// Both are constant-initialised, so a message logged while other static objects are still being
// set up finds them ready.
constinit std::mutex s_lock;
constinit const LogTags* s_inForce = nullptr;

// Accepts a level's name or its number, with blanks around it: " 2" gives Warning. Text that is
// neither, such as "2x", gives Debug, the most talkative level.
LogLevel ParseLevel(std::string_view text) {
    text = Text::Trim(text);
    if (const std::int64_t* named = TypeOf<LogLevel>().Enumerators().Find(text)) return static_cast<LogLevel>(*named);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? static_cast<LogLevel>(number) : LogLevel::Debug;
}

} // namespace

ENGINE_REGISTER(LogTags);
ENGINE_REGISTER(LogTags::TagEntry);

void LogTags::TagEntry::Describe(Type<TagEntry>& type) {
    type.Field("level", &TagEntry::level).Field("tag", &TagEntry::tag);
}

void LogTags::Describe(Type<LogTags>& type) {
    // The two fields are registered with their setters, because a plain write would bypass the
    // lock.
    type.Base<Asset>()
        .Field("alwaysShow", &LogTags::alwaysShow, &LogTags::SetAlwaysShow)
        .Field("Tags", &LogTags::Tags, &LogTags::SetTags)
        .Method("Enabled(tag, level)", &LogTags::Enabled)
        .Method("Build(text)", &LogTags::Build)
        .Method("ToString()", &LogTags::ToString);
}

// With alwaysShow at Error and an entry UI:Info, a UI warning passes (2 >= 1) and a UI debug
// message does not (0 < 1). Takes no lock itself; Passes already holds it.
bool LogTags::Enabled(std::string_view tag, LogLevel level) const {
    if (level >= alwaysShow) return true;
    const auto entry = std::ranges::find(Tags, tag, &TagEntry::tag);
    return entry != Tags.end() && level >= entry->level;
}

// "*:Warning, UI:Info, Asset" sets alwaysShow to Warning and yields the entries UI at Info and
// Asset at Debug. A "*" without a level changes nothing.
void LogTags::Build(std::string_view text) {
    std::vector<TagEntry> entries;
    for (const std::string_view piece : Text::Split(text, ',')) {
        const auto parts = Text::Split(Text::Trim(piece), ':');
        const bool hasLevel = parts.size() > 1;
        const LogLevel level = hasLevel ? ParseLevel(parts[1]) : LogLevel::Debug;
        if (parts[0] != "*") entries.push_back({level, std::string(parts[0])});
        else if (hasLevel) SetAlwaysShow(level);
    }
    SetTags(std::move(entries));
}

// Each entry is written with a leading comma, and the trim removes the first one. A level left out
// in the source text comes back in full, as in "Asset:Debug".
std::string LogTags::ToString() const {
    std::string text;
    for (const auto& [level, tag] : Tags) text += fmt::format(",{}:{}", tag, NameOf(level));
    return std::string(Text::Trim(text, ","));
}

void LogTags::SetInForce(const LogTags* tags) {
    const std::lock_guard lock(s_lock);
    s_inForce = tags;
}

bool LogTags::Passes(std::string_view tag, LogLevel level) {
    // Held through the whole check, so the filter cannot be destroyed or changed under it. The
    // mutex is not recursive: nothing called from here may log.
    const std::lock_guard lock(s_lock);
    return !s_inForce || s_inForce->Enabled(tag, level);
}

void LogTags::SetAlwaysShow(LogLevel level) {
    const std::lock_guard lock(s_lock);
    alwaysShow = level;
}

void LogTags::SetTags(std::vector<TagEntry> entries) {
    const std::lock_guard lock(s_lock);
    Tags = std::move(entries);
}

void LogTags::OnDestroy() {
    // The pointer does not own the filter, so it has to be cleared before the object goes.
    // SetInForce takes the lock itself.
    if (s_inForce == this) SetInForce(nullptr);
}

} // namespace VEXA::Debug
