#pragma once

#include "engine/base/async/MainThread.h"
#include "engine/base/types/Invocation.h"

namespace Engine {

/// The application's own code on the device, as the client sees it: classes with static methods, called by name.
class AndroidSide {
public:
    virtual ~AndroidSide() = default;

    /// None when the method gives nothing, and when there is no such class. What the method raises is thrown.
    virtual Value CallStatic(std::string_view className, std::string_view method, Arguments arguments) = 0;

    /// How the Android side answers, from any thread. At the start of the next frame the described method of that
    /// name is called, with the text, on the components of the active scene object of that name.
    void SendMessage(std::string objectName, std::string method, std::string text) const;

private:
    Scheduler m_scheduler = MainThread::GetScheduler();
};

/// The way to the Android side. That is a `DesktopAndroid` until the host installs another. Main thread only.
class Android final : public Service {
public:
    Android();

    static AndroidSide& Side() { return *Services::Use<Android>().m_side; }
    static void Install(std::unique_ptr<AndroidSide> side);

    template <class... Given>
    static Value Call(std::string_view className, std::string_view method, const Given&... given) {
        return Side().CallStatic(className, method, Detail::ArgumentPack<sizeof...(Given)>(given...));
    }

private:
    std::unique_ptr<AndroidSide> m_side;
};

} // namespace Engine
