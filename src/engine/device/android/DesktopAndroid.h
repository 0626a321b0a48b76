#pragma once

#include "engine/base/types/Callable.h"
#include "engine/device/android/Android.h"

#include <map>

namespace Engine {

/// Stands in for the Android side on a desktop. A method that nobody has defined does nothing and gives none.
class DesktopAndroid final : public AndroidSide {
public:
    /// At namespace scope beside a stand-in class, whose methods `define` then gives to every new side:
    /// `const DesktopAndroid::StandIn s_store(DefineStore);`
    struct StandIn {
        explicit StandIn(void (*define)(DesktopAndroid&));
    };

    DesktopAndroid();

    /// The side in use; throws when the host has installed another kind.
    static DesktopAndroid& Get();

    /// Adds or replaces a method. `code` is a function or a lambda; the arguments are converted to its parameters.
    template <class Code>
    void Define(std::string_view className, std::string_view method, Code code) {
        m_classes[std::string(className)][std::string(method)] = Wrap(std::function(std::move(code)));
    }

    Value CallStatic(std::string_view className, std::string_view method, Arguments arguments) override;

private:
    template <class Mapped>
    using ByName = std::map<std::string, Mapped, std::less<>>;

    template <class Signature>
    static Function Wrap(std::function<Signature> code) {
        return Callable<Signature>(std::move(code));
    }

    ByName<ByName<Function>> m_classes;
};

} // namespace Engine
