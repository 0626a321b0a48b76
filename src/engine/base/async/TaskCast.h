#pragma once

#include "engine/base/async/Task.h"

namespace Engine {

/// A task of some object as a task of a `T`, which gives none for an object of another class.
template <class T>
Task<Handle<T>> TaskCast(Task<Handle<Object>> task) {
    co_return dynamic_cast<T*>((co_await task).Get());
}

} // namespace Engine
