#pragma once

#include "engine/scene/Component.h"

namespace VEXA::Network::Rest {

class RestError;

/// Receives the errors that a request's own callbacks have not accepted.
class IErrorHandler {
public:
    /// The server answered with a status of 300 or more.
    virtual void OnRestFailed(RestError& error) = 0;

    /// There was no answer, or none that could be read.
    virtual void OnRestFatal(RestError& error) = 0;

protected:
    ~IErrorHandler() = default;
};

/// Raises them as the events "RestFailed" and "RestFatal". On the REST manager's object it is every request's default.
class RestErrorHandler final : public Engine::Component, public IErrorHandler {
public:
    void OnRestFailed(RestError& error) override;
    void OnRestFatal(RestError& error) override;

    static void Describe(Engine::Type<RestErrorHandler>& type);
};

} // namespace VEXA::Network::Rest
