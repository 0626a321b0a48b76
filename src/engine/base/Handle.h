#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>

namespace Engine {

class Object;

/// Names one object for the life of the process and is never reused. 0 names none.
using InstanceId = std::uint64_t;

namespace Detail {

/// An id is a slot's index in its low half and the slot's generation in its high half.
/// Slot 0 stays empty, so that resolving none takes no branch of its own.
struct ObjectSlot {
    Object* object = nullptr;
    InstanceId liveId = 0;
    std::uint32_t generation = 0;
    std::uint32_t pins = 0;
};

extern constinit ObjectSlot* g_objectSlots;

[[noreturn]] void ThrowMissingObject(const std::type_info& type, InstanceId id);

} // namespace Detail

/// The object of that id, or none once it has been destroyed. Main thread only, like every object.
inline Object* FindObject(InstanceId id) {
    const Detail::ObjectSlot& slot = Detail::g_objectSlots[static_cast<std::uint32_t>(id)];
    return slot.liveId == id ? slot.object : nullptr;
}

/// How everyone but its owner holds an object. It reads as none from the moment the object is destroyed, and
/// using it then throws `MissingObjectError`. It is eight bytes, free to copy, and needs only a forward
/// declaration of `T` where it is stored.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : m_id(object ? object->Id() : 0) {}
    Handle(const T& object) : m_id(object.Id()) {}

    template <std::derived_from<T> Derived>
    Handle(Handle<Derived> other) : m_id(other.Id()) {}

    T* Get() const { return static_cast<T*>(FindObject(m_id)); }
    explicit operator bool() const { return FindObject(m_id) != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const {
        T* object = Get();
        if (!object) Detail::ThrowMissingObject(typeid(T), m_id);
        return *object;
    }

    /// The id of the object, also after its destruction.
    InstanceId Id() const { return m_id; }

    /// Handles compare and hash by identity, so a dead one keeps working as a map key.
    bool operator==(const Handle&) const = default;
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* object) const { return object ? m_id == object->Id() : !*this; }

private:
    InstanceId m_id = 0;
};

/// A handle that destroys its object when it lets go: how the maker of a run-time asset holds it.
template <class T>
class Owned : public Handle<T> {
public:
    Owned() = default;
    explicit Owned(T& object) : Handle<T>(object) {}
    Owned(Owned&& other) noexcept : Handle<T>(other.Release()) {}
    ~Owned() { Reset(); }

    Owned& operator=(Owned&& other) noexcept {
        const Handle<T> next = other.Release();
        Reset();
        Handle<T>::operator=(next);
        return *this;
    }

    Handle<T> Release() { return std::exchange<Handle<T>>(*this, nullptr); }
    void Reset();
};

namespace Detail {
void DestroyObject(InstanceId id);
}

template <class T>
void Owned<T>::Reset() {
    Detail::DestroyObject(Release().Id());
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(Engine::Handle<T> handle) const noexcept { return handle.Id(); }
};
