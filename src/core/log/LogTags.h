#pragma once

#include "core/log/LogLevel.h"
#include "engine/assets/Asset.h"

#include <vector>

namespace VEXA::Debug {

/// The log's filter: the lowest level that each tag shows. With its defaults only errors pass.
class LogTags final : public Engine::Asset {
public:
    struct TagEntry {
        LogLevel level = LogLevel::Debug;
        std::string tag;

        static void Describe(Engine::Type<TagEntry>& type);
    };

    /// The first entry for the tag decides; a tag without one shows only from `alwaysShow` up.
    bool Enabled(std::string_view tag, LogLevel level) const;

    /// Replaces the entries by those of a text such as "*:Warning, UI:Info, Asset", where "*" sets `alwaysShow`.
    void Build(std::string_view text);

    /// The entries in that form, without `alwaysShow`.
    std::string ToString() const;

    static void Describe(Engine::Type<LogTags>& type);

private:
    friend class LogTool;

    // Worker threads log while the main thread changes or destroys the filter, so they reach it under a lock.
    static void SetInForce(const LogTags* tags);
    static bool Passes(std::string_view tag, LogLevel level);

    void SetAlwaysShow(LogLevel level);
    void SetTags(std::vector<TagEntry> entries);
    void OnDestroy() override;

    LogLevel alwaysShow = LogLevel::Error;
    std::vector<TagEntry> Tags;
};

} // namespace VEXA::Debug
