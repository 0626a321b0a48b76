#include "net/http/curl/CurlMultiUpdater.h"

#include "engine/base/async/MainThread.h"
#include "engine/base/types/Type.h"
#include "net/http/curl/CurlLog.h"
#include "net/http/curl/CurlMulti.h"

#include <pthread.h>

namespace CurlQuarn {
namespace {

using namespace Engine;
using std::chrono::milliseconds;

struct CurrentUpdater final : Service {
    Handle<CurlMultiUpdater> updater;
};

} // namespace

ENGINE_REGISTER(CurlMultiUpdater);

void CurlMultiUpdater::Describe(Type<CurlMultiUpdater>& type) {
    type.Base<Component>()
        .Field("autoStart", &CurlMultiUpdater::autoStart)
        .Field("multiThread", &CurlMultiUpdater::multiThread)
        .Field("busyInterval", &CurlMultiUpdater::busyInterval)
        .Field("idleInterval", &CurlMultiUpdater::idleInterval)
        .StaticProperty("Instance", &CurlMultiUpdater::Instance)
        .Method("ManualStart()", &CurlMultiUpdater::ManualStart)
        .Method("Pause(value)", &CurlMultiUpdater::Pause)
        .Method("Shutdown()", &CurlMultiUpdater::Shutdown);
}

CurlMultiUpdater* CurlMultiUpdater::Instance() {
    const auto* current = Services::Find<CurrentUpdater>();
    return current ? current->updater.Get() : nullptr;
}

void CurlMultiUpdater::OnCreate() {
    if (CurlLog::Assert(!Instance(), "Only one CurlMultiUpdater instance is allowed"))
        Services::Use<CurrentUpdater>().updater = this;
    m_defaultMulti = std::make_shared<CurlMulti>();
}

void CurlMultiUpdater::OnFirstFrame() {
    if (autoStart) ManualStart();
}

void CurlMultiUpdater::OnFrame() {
    if (!m_started || m_isThreaded || m_paused) return;
    const auto lock = LockWorker();
    Pass();
}

void CurlMultiUpdater::TearDown() {
    Component::TearDown();
    StopAndAbort();
}

void CurlMultiUpdater::ManualStart() {
    if (std::exchange(m_started, true) || !multiThread) return;
    m_isThreaded = true;
    // Without a rest the worker would never let go of its lock.
    const milliseconds busy(std::max(busyInterval, 1)), idle(std::max(idleInterval, 1));
    m_worker = std::jthread([this, busy, idle](const std::stop_token& stop) { Work(stop, busy, idle); });
}

void CurlMultiUpdater::Pause(bool value) {
    const auto lock = LockWorker();
    m_paused = value;
    m_wake.notify_one();
}

void CurlMultiUpdater::AddMulti(CurlMulti& multi) {
    const auto lock = LockWorker();
    std::erase(m_penddingRemove, &multi);
    const auto shared = multi.shared_from_this();
    if (!std::ranges::count(m_multiList, shared) && !std::ranges::count(m_penddingAdd, shared))
        m_penddingAdd.push_back(shared);
    if (m_isThreaded) multi.SetupLock(true);
    m_hasNewWork = true;
    m_wake.notify_one();
}

void CurlMultiUpdater::RemoveMulti(CurlMulti& multi) {
    const auto lock = LockWorker();
    m_penddingRemove.push_back(&multi);
    if (m_isThreaded) multi.SetupLock(false);
}

void CurlMultiUpdater::Work(const std::stop_token& stop, milliseconds busy, milliseconds idle) {
    pthread_setname_np(pthread_self(), "net-http");
    auto lock = LockWorker();
    while (m_wake.wait(lock, stop, [this] { return !m_paused; }) && !stop.stop_requested()) {
        int running = 0;
        Contained([&] { running = Pass(); });
        m_wake.wait_for(lock, stop, running > 0 ? busy : idle, [this] { return m_hasNewWork; });
    }
}

int CurlMultiUpdater::Pass() {
    m_hasNewWork = false;
    std::ranges::move(m_penddingAdd, std::back_inserter(m_multiList));
    m_penddingAdd.clear();
    std::erase_if(m_multiList, [this](const auto& multi) { return std::ranges::count(m_penddingRemove, multi.get()); });
    m_penddingRemove.clear();

    int running = 0;
    for (const auto& multi : m_multiList) running += multi->Perform();
    return running;
}

Task<> CurlMultiUpdater::Shutdown() {
    StopAndAbort();
    return MainThread::NextFrame();
}

void CurlMultiUpdater::StopAndAbort() {
    m_worker = {};
    for (Multis* multis : {&m_multiList, &m_penddingAdd})
        for (const auto& multi : std::exchange(*multis, {})) multi->Abort();
    if (m_defaultMulti) std::exchange(m_defaultMulti, nullptr)->Abort();
    m_penddingRemove.clear();
}

} // namespace CurlQuarn
