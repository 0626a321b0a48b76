#include "core/scene/SceneBalance.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(SceneBalance);

void SceneBalance::Describe(Engine::Type<SceneBalance>& type) {
    DescribeScene(type);
}
