/*
 * Keeps the running services in order of creation and drives them: frames and trimming go oldest
 * first, stopping and destruction newest first.
 */
#include "engine/base/Service.h"

#include "engine/base/Log.h"

#include <vector>

namespace Engine {
namespace {

struct Running {
    Service* service;
    Service** instance;
};

std::vector<Running>& TheServices() {
    static auto* services = new std::vector<Running>;
    return *services;
}

} // namespace

void Services::Adopt(std::unique_ptr<Service> service, Service*& instance) {
    // Listed before ownership is released, so the service is not leaked if the list cannot grow.
    TheServices().push_back({service.get(), &instance});
    instance = service.release();
}

void Services::Run(FramePhase phase) {
    auto& services = TheServices();
    // By index: a service may bring another into being.
    for (std::size_t i = 0; i < services.size(); ++i) Contained([&] { services[i].service->Run(phase); });
}

void Services::TrimAll() {
    auto& services = TheServices();
    for (std::size_t i = 0; i < services.size(); ++i) services[i].service->Trim();
}

void Services::StopAll() {
    auto& services = TheServices();
    for (std::size_t i = services.size(); i-- > 0;) Contained([&] { services[i].service->Stop(); });
}

void Services::DestroyAll() {
    auto& services = TheServices();
    while (!services.empty()) {
        // Unlisted and its pointer cleared before the delete, so Find returns null while the
        // destructor runs. A service created by that destructor joins the list and is destroyed by
        // a later turn of the loop.
        const Running last = services.back();
        services.pop_back();
        *last.instance = nullptr;
        delete last.service;
    }
}

} // namespace Engine
