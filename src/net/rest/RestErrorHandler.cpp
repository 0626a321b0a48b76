#include "net/rest/RestErrorHandler.h"

#include "engine/base/types/Type.h"
#include "net/rest/RestError.h"
#include "net/rest/RestManager.h"

namespace VEXA::Network::Rest {

ENGINE_REGISTER(RestErrorHandler);

void RestErrorHandler::Describe(Engine::Type<RestErrorHandler>& type) {
    type.Base<Component>()
        .Method("OnRestFailed(error)", &RestErrorHandler::OnRestFailed)
        .Method("OnRestFatal(error)", &RestErrorHandler::OnRestFatal);
}

void RestErrorHandler::OnRestFailed(RestError& error) {
    if (const auto manager = RestManager::Instance()) manager->TriggerEvent("RestFailed", error);
}

void RestErrorHandler::OnRestFatal(RestError& error) {
    if (const auto manager = RestManager::Instance()) manager->TriggerEvent("RestFatal", error);
}

} // namespace VEXA::Network::Rest
