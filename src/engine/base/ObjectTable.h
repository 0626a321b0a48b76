#pragma once

#include "engine/base/Object.h"

namespace Engine {

/// Holds the memory of every object and the slots through which handles find them.
class ObjectTable {
public:
    /// Objects that have not been destroyed.
    static std::size_t LiveCount();

    /// The last step of a frame: destroys what was marked for it, then frees what is destroyed and not pinned.
    static void EndFrame();

    /// Shut-down: destroys whatever is still alive, newest slot first.
    static void DestroyAll();

    /// Shut-down: frees every destroyed object, also one pinned by a coroutine that can never resume.
    static void FreeAll();

private:
    friend class Object;

    static InstanceId Add(Object& object);
    static void Remove(Object& object);
    static void Retire(Object& object);
    static void DestroyLater(Object& object);
    static void Swap(Object& a, Object& b);
    static bool FreeRetired(bool evenPinned);
};

} // namespace Engine
