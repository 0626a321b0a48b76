/*
 * Passes messages from the Android side to scene objects by way of the main thread, and swaps the
 * side that calls go to.
 */
#include "engine/device/android/Android.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/scene/Scene.h"

namespace Engine {

void AndroidSide::SendMessage(std::string objectName, std::string method, std::string text) const {
    // The strings move into the closure because it runs after this call has returned; the receiver
    // is looked up only then.
    m_scheduler.Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        SceneObject* receiver = Scene::Find(objectName);
        if (!receiver || !receiver->SendMessage(method, text))
            Log::Warning(fmt::format("the message '{}' for '{}' has no receiver", method, objectName));
    });
}

Android::Android() : m_side(std::make_unique<DesktopAndroid>()) {}

void Android::Install(std::unique_ptr<AndroidSide> side) {
    // `Side()` dereferences the pointer without a test, so a null one must not get in.
    if (!side) throw Error("there is no Android side to install");
    Services::Use<Android>().m_side = std::move(side);
}

} // namespace Engine
