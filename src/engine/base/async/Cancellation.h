#pragma once

#include "engine/base/Error.h"

#include <stop_token>

namespace Engine {

// Cancellation is the standard library's: safe across threads, with `std::stop_callback` to wake a blocked wait.
using CancellationSource = std::stop_source;
using CancellationToken = std::stop_token;

class CancelledError : public Error {
public:
    CancelledError() : Error("the operation was cancelled") {}
};

inline void ThrowIfCancelled(const CancellationToken& token) {
    if (token.stop_requested()) throw CancelledError();
}

} // namespace Engine
