#pragma once

#include <concepts>
#include <memory>

namespace Engine {

/// The steps of one frame, in order.
enum class FramePhase {
    Messages,   ///< posted work, device messages, scene loads
    Input,      ///< pointer and key events reach their handlers
    FirstFrame, ///< first-frame hooks
    FixedStep,  ///< runs as often as fixed steps fit into the frame
    Frame,      ///< per-frame hooks
    Animation,  ///< self-updating tweens, animators and particles
    Routines,   ///< frame routines
    LateFrame,  ///< late hooks
    Layout,     ///< layout and canvas rebuild
    Draw,
    EndOfFrame, ///< end-of-frame routines; deferred destruction follows
};

/// State that exists once while the engine runs: the scene graph, the thread pool, the tween list.
/// A service is made on first use, takes part in every frame from then on, and goes at shut-down, newest first.
/// Keeping such state here instead of in statics is what lets a process run the engine twice.
class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    virtual void Run(FramePhase) {}

    /// A good moment to give back memory that is only kept in case it is needed again.
    virtual void Trim() {}

    /// The engine is about to shut down; every service and every asset still exists.
    virtual void Stop() {}
};

/// The running services. Main thread only.
class Services {
public:
    /// The service, made now if need be. Arguments go to its constructor.
    template <std::derived_from<Service> S, class... Args>
    static S& Use(Args&&... args) {
        if (!s_instance<S>) Adopt(std::make_unique<S>(std::forward<Args>(args)...), s_instance<S>);
        return static_cast<S&>(*s_instance<S>);
    }

    /// The service if it exists. Destructors use this, since they may run after it has gone.
    template <std::derived_from<Service> S>
    static S* Find() {
        return static_cast<S*>(s_instance<S>);
    }

    static void Run(FramePhase phase);
    static void TrimAll();
    static void StopAll();
    static void DestroyAll();

private:
    static void Adopt(std::unique_ptr<Service> service, Service*& instance);

    template <class S>
    static inline Service* s_instance = nullptr;
};

} // namespace Engine
