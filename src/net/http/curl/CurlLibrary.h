#pragma once

#include "engine/base/Service.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace CurlQuarn {

/// A `CURLcode`, or `AlreadyRunning`.
using CurlCode = int;
inline constexpr CurlCode AlreadyRunning = -1;

/// "OPERATION_TIMEDOUT"; the number for a code without a name.
std::string NameOf(CurlCode code);

/// The worker lock. Every libcurl call on a multi handle, on its share or on a request that it carries is made
/// under it, and the worker holds it for each whole pass.
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockWorker();

/// What has to be in place before the first handle is made.
class CurlLibrary final : public Engine::Service {
public:
    CurlLibrary();

    /// Main thread only.
    static const CurlLibrary& SetUp() { return Engine::Services::Use<CurlLibrary>(); }

    /// The only authorities that are trusted: the file "cacert" in the persistent folder. It is copied there from
    /// the resource of that name when it is missing, and never replaced.
    const std::string& CertificateBundle() const { return m_certificateBundle; }

private:
    std::string m_certificateBundle;
};

} // namespace CurlQuarn
