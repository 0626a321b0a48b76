#pragma once

#include "engine/base/async/Task.h"
#include "engine/scene/Component.h"

#include <condition_variable>
#include <thread>

namespace CurlQuarn {

class CurlMulti;

/// The HTTP worker: one thread that makes pass after pass over the multi handles that carry requests.
class CurlMultiUpdater final : public Engine::Component {
public:
    bool autoStart = true;

    // These three count as they are at the start.

    /// When false there is no thread, and each frame makes one pass.
    bool multiThread = true;

    /// Milliseconds between passes while transfers run, and while none does.
    int busyInterval = 1;
    int idleInterval = 50;

    /// The first updater that was created. Main thread only.
    static CurlMultiUpdater* Instance();

    /// What every request of the client is performed on; none after `Shutdown`.
    const std::shared_ptr<CurlMulti>& DefaultMulti() const { return m_defaultMulti; }

    void ManualStart();

    /// No transfer advances while the worker is paused, but their time limits go on counting.
    void Pause(bool value);

    /// Both take effect with the next pass.
    void AddMulti(CurlMulti& multi);
    void RemoveMulti(CurlMulti& multi);

    /// Stops the worker and aborts every request at once. Done when they have heard of it.
    Engine::Task<> Shutdown();

    static void Describe(Engine::Type<CurlMultiUpdater>& type);

private:
    using Multis = std::vector<std::shared_ptr<CurlMulti>>;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void TearDown() override;

    void Work(const std::stop_token& stop, std::chrono::milliseconds busy, std::chrono::milliseconds idle);

    /// Returns how many transfers are still running.
    int Pass();
    void StopAndAbort();

    std::shared_ptr<CurlMulti> m_defaultMulti;
    bool m_started = false;
    std::jthread m_worker;
    std::condition_variable_any m_wake;

    // Guarded by the worker lock.
    Multis m_multiList;
    Multis m_penddingAdd;
    std::vector<const CurlMulti*> m_penddingRemove;
    bool m_paused = false;
    bool m_hasNewWork = false;
    bool m_isThreaded = false;
};

} // namespace CurlQuarn
