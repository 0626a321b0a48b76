#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace CurlQuarn {
class CurlMultiUpdater;
}

namespace VEXA::Network {

/// Runs the HTTP worker from its initialisation to its tear-down, which aborts every request in flight.
class CurlManager final : public Utility::SingletonBehaviour<CurlManager> {
public:
    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    static void Describe(Engine::Type<CurlManager>& type);

private:
    Engine::Handle<CurlQuarn::CurlMultiUpdater> m_curlMultiUpdater;
};

} // namespace VEXA::Network
