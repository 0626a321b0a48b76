#pragma once

#include "engine/base/Object.h"
#include "engine/base/Service.h"

namespace Engine {

class Bundle;

/// Loads the scenes that ship with the application. A scene is a template whose root's children are its objects.
/// Assets that are packed with a scene last until the next one has replaced it.
class SceneLoader final : public Service {
public:
    static constexpr std::string_view Folder = "Scenes";

    static bool Exists(std::string_view name);

    /// The scene replaces the active one at the start of the next frame, unless another is asked for before.
    /// Throws now, and changes nothing, when the scene is missing or damaged.
    static void Load(std::string_view name);

    /// True from `Load` until the scene has replaced the active one.
    static bool IsLoading();

    void Run(FramePhase phase) override;

    static void Describe(Type<SceneLoader>& type);

private:
    std::string m_nextName;
    Owned<Bundle> m_next;
    Owned<Bundle> m_active;
};

} // namespace Engine
