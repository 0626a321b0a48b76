#include "engine/device/sdk/desktop/StandIns.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(StandIns);

void StandIns::Describe(Type<StandIns>& type) {
    type.StaticProperty("store", [] { return Get().store; })
        .StaticProperty("adverts", [] { return Get().adverts; })
        .StaticProperty("analytics", [] { return Get().analytics; })
        .StaticProperty("account", [] { return Get().account; })
        .StaticProperty("browser", [] { return Get().browser; });
}

} // namespace Engine
