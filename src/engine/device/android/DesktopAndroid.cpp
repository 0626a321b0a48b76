#include "engine/device/android/DesktopAndroid.h"

#include "engine/base/Error.h"

namespace Engine {
namespace {

std::vector<void (*)(DesktopAndroid&)>& StandIns() {
    // Built at first use, so a `StandIn` in another source file can register whatever the order of
    // static initialisation.
    static std::vector<void (*)(DesktopAndroid&)> standIns;
    return standIns;
}

} // namespace

DesktopAndroid::StandIn::StandIn(void (*define)(DesktopAndroid&)) {
    StandIns().push_back(define);
}

DesktopAndroid::DesktopAndroid() {
    for (const auto define : StandIns()) define(*this);
}

DesktopAndroid& DesktopAndroid::Get() {
    auto* desktop = dynamic_cast<DesktopAndroid*>(&Android::Side());
    if (!desktop) throw Error("the Android side in use is not the desktop's");
    return *desktop;
}

Value DesktopAndroid::CallStatic(std::string_view className, std::string_view method, Arguments arguments) {
    const auto methods = m_classes.find(className);
    if (methods == m_classes.end()) return {};
    const auto found = methods->second.find(method);
    if (found == methods->second.end()) return {};

    Value result;
    found->second.GetBody()->Invoke(arguments, &result);
    return result;
}

} // namespace Engine
