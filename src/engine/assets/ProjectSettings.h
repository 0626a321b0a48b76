#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

/// What the engine must know of the application before any of its code runs: the resource "ProjectSettings".
class ProjectSettings final : public Asset {
public:
    static constexpr std::string_view ResourcePath = "ProjectSettings";

    /// The defaults when the content has none.
    static const ProjectSettings& Get();

    static void Describe(Type<ProjectSettings>& type);

    std::string productName = "Application";
    std::string version = "1.0.0";

    /// Loaded at start-up; empty for none.
    std::string firstScene;
};

} // namespace Engine
