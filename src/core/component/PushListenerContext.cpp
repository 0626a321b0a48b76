/*
 * Registers the push record for scripts, including the memberwise comparison by which a behaviour
 * finds the record of a listener it unregisters.
 */
#include "core/component/PushListenerContext.h"

#include "engine/base/types/Type.h"

namespace VEXA::Network {

ENGINE_REGISTER(PushListenerContext);

void PushListenerContext::Describe(Engine::Type<PushListenerContext>& type) {
    type.Property("messageType", &PushListenerContext::messageType)
        .Property("messageListener", &PushListenerContext::messageListener)
        .Property("luaListener", &PushListenerContext::luaListener)
        .Method("operator==(other)", &PushListenerContext::operator==);
}

} // namespace VEXA::Network
