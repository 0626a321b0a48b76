/*
 * Loads a scene in two steps. `Load` reads and checks it at once and parks its bundle in `m_next`;
 * `Run` puts it in place of the active scene in the `Messages` phase. `m_active` then holds the
 * bundle for as long as the scene is shown.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"
#include "engine/device/Folders.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

std::string FileOf(std::string_view name) {
    return fmt::format("{}/{}/{}{}", Folders::Content(), SceneLoader::Folder, name, Resources::Extension);
}

/// Under a name that no reference can spell, so that it never hides a resource or an asset named like the scene.
Bundle& ReadScene(std::string_view name) {
    BundleFile file = BundleFile::Read(FileOf(name));
    // A bundle named "Menu" becomes "Menu.bundle".
    file.name += Resources::Extension;
    return Create<Bundle>(std::move(file));
}

const SceneObject& LayoutIn(const Bundle& bundle) {
    const auto* layout = static_cast<SceneObject*>(bundle.FindAsset("", TypeOf<SceneObject>()));
    if (!layout) throw Error("'{}' holds no scene", bundle.Name());
    return *layout;
}

} // namespace

ENGINE_REGISTER(SceneLoader);

void SceneLoader::Describe(Type<SceneLoader>& type) {
    type.Static("Exists(name)", &SceneLoader::Exists)
        .Static("Load(name)", &SceneLoader::Load)
        .StaticProperty("isLoading", &SceneLoader::IsLoading);
}

bool SceneLoader::Exists(std::string_view name) {
    return Files::StaysInside(name) && Files::Exists(FileOf(name));
}

void SceneLoader::Load(std::string_view name) {
    if (!Exists(name)) throw Error("there is no scene named '{}'", name);
    Owned<Bundle> bundle(ReadScene(name));
    bundle->LoadAllAssets();
    // Called only for its throw, when the bundle has no layout.
    LayoutIn(*bundle);

    // Nothing is stored until all checks have passed, so a failed call leaves an earlier request
    // standing.
    auto& loader = Services::Use<SceneLoader>();
    loader.m_nextName = name;
    loader.m_next = std::move(bundle);
}

bool SceneLoader::IsLoading() {
    return static_cast<bool>(Services::Use<SceneLoader>().m_next);
}

void SceneLoader::Run(FramePhase phase) {
    if (phase != FramePhase::Messages || !m_next) return;
    // Moved out first, so that a `Load` made during `Replace` fills `m_next` anew and waits for a
    // later run.
    Owned<Bundle> bundle = std::move(m_next);
    Scene::Get().Replace(m_nextName, LayoutIn(*bundle));
    m_active = std::move(bundle);
}

} // namespace Engine
