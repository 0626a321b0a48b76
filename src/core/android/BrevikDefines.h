#pragma once

#include <string_view>

namespace Engine {
template <class T>
class Type;
}

/// The settings of the crash-report service, for the host and the scripts.
class BrevikDefines {
public:
    /// Ten hexadecimal digits, from the build's option VEXA_CRASH_REPORT_APP_ID.
    static const std::string_view AppId;

    static void Describe(Engine::Type<BrevikDefines>& type);
};
