/*
 * Describes the settings to the type system and hands out one shared instance.
 */
#include "engine/assets/ProjectSettings.h"

#include "engine/assets/Resources.h"
#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(ProjectSettings);

void ProjectSettings::Describe(Type<ProjectSettings>& type) {
    type.Base<Asset>()
        .Field("productName", &ProjectSettings::productName)
        .Field("version", &ProjectSettings::version)
        .Field("firstScene", &ProjectSettings::firstScene)
        .Static("Get()", &ProjectSettings::Get);
}

const ProjectSettings& ProjectSettings::Get() {
    // Kept between calls, so the resource is loaded on first use and again only if the handle has
    // become empty. Without the resource, a default instance takes its place.
    static Handle<ProjectSettings> current;
    if (!current) current = Resources::Load<ProjectSettings>(ResourcePath);
    if (!current) current = Create<ProjectSettings>();
    return *current;
}

} // namespace Engine
