#include "core/android/BrevikDefines.h"

#include "engine/base/types/Type.h"

constinit const std::string_view BrevikDefines::AppId = VEXA_CRASH_REPORT_APP_ID;

ENGINE_REGISTER(BrevikDefines);

void BrevikDefines::Describe(Engine::Type<BrevikDefines>& type) {
    type.StaticProperty("AppId", &AppId);
}
