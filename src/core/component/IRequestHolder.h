#pragma once

#include <memory>

namespace CurlQuarn {
class CurlEasy;
}

namespace VEXA::Network::Rest {

/// Is told of each transfer that a REST request starts and ends, so that it can abort those in flight.
class IRequestHolder {
public:
    virtual void AttachRequest(std::shared_ptr<CurlQuarn::CurlEasy> request) = 0;
    virtual void DetachRequest(const CurlQuarn::CurlEasy& request) = 0;

protected:
    ~IRequestHolder() = default;
};

} // namespace VEXA::Network::Rest
