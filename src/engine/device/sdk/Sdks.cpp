/*
 * Begins with the very objects that `StandIns` holds, sharing their ownership.
 */
#include "engine/device/sdk/Sdks.h"

#include "engine/device/sdk/desktop/StandIns.h"

namespace Engine {

Sdks::Sdks()
    : adverts(StandIns::Get().adverts), analytics(StandIns::Get().analytics), browser(StandIns::Get().browser) {}

} // namespace Engine
