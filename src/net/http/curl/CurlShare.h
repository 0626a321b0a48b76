#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace CurlQuarn {

/// A libcurl share handle. libcurl refuses to change or to free one while a request is attached to it.
class CurlShare {
public:
    /// Takes `handle` over, or makes one.
    explicit CurlShare(CURLSH* handle = nullptr) : m_handle(handle ? handle : curl_share_init(), curl_share_cleanup) {}

    template <class T>
    CURLSHcode SetOpt(CURLSHoption option, T value) {
        return curl_share_setopt(Raw(), option, value);
    }

    /// Whether libcurl takes the share's mutex around each use of the shared data.
    void SetupLock(bool on) {
        const curl_lock_function lock = [](CURL*, curl_lock_data, curl_lock_access, void* share) {
            static_cast<CurlShare*>(share)->m_mutex.lock();
        };
        const curl_unlock_function unlock = [](CURL*, curl_lock_data, void* share) {
            static_cast<CurlShare*>(share)->m_mutex.unlock();
        };
        SetOpt(CURLSHOPT_USERDATA, on ? this : nullptr);
        SetOpt(CURLSHOPT_LOCKFUNC, on ? lock : nullptr);
        SetOpt(CURLSHOPT_UNLOCKFUNC, on ? unlock : nullptr);
    }

    void CleanUp() { m_handle.reset(); }
    void Dispose() { CleanUp(); }
    CURLSH* Raw() const { return m_handle.get(); }

private:
    std::recursive_mutex m_mutex;
    std::unique_ptr<CURLSH, CURLSHcode (*)(CURLSH*)> m_handle;
};

} // namespace CurlQuarn
