#pragma once

#include "engine/base/Handle.h"

#include <string>

namespace Engine {

class TypeInfo;
template <class T>
class Type;

/// Something with an explicit lifetime: a scene object, a component, an asset or a bundle.
///
/// An object is made by `Create` and lives until it is destroyed. From then on every handle to it reads as none,
/// but its memory stays valid until the end of the frame, and for as long as one of its member coroutines is
/// suspended. A pointer or reference is therefore safe within a frame whatever a script callback destroys; only
/// a `Handle` may be kept longer. Since the C++ destructor runs late, let go of things in `OnDestroy`.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId Id() const { return m_id; }

    /// True until destruction has finished; the disable and destruction hooks still see a live object.
    bool IsAlive() const { return m_life != Life::Destroyed; }
    bool IsBeingDestroyed() const { return m_life == Life::Dying; }

    /// The most derived described class of the object.
    const TypeInfo& GetType() const { return m_type ? *m_type : ResolveType(); }

    virtual const std::string& Name() const = 0;

    /// The name and the class, as log lines show an object.
    std::string ToString() const;

    /// Both are harmless when repeated, and from inside any hook.
    void DestroyNow();
    void DestroyAtEndOfFrame();

    static void Describe(Type<Object>& type);

protected:
    Object();
    virtual ~Object();

    /// An object that cannot go alone names the one that is destroyed in its place.
    virtual Object& DestructionTarget() { return *this; }

    /// Takes the object apart. Runs once, while handles to it still work.
    virtual void TearDown() {}

    /// Steps into the place of `other`: handles to `other` now reach this object, and `other` is gone unheard.
    void TakeIdentityOf(Object& other);

private:
    friend class ObjectTable;
    enum class Life : std::uint8_t { Alive, Dying, Destroyed };

    const TypeInfo& ResolveType() const;

    InstanceId m_id;
    mutable const TypeInfo* m_type = nullptr;
    Life m_life = Life::Alive;
};

/// Makes an object that belongs to no scene or bundle, such as a run-time asset. Hold it in an `Owned`.
template <std::derived_from<Object> T, class... Args>
T& Create(Args&&... args) {
    return *new T(std::forward<Args>(args)...);
}

/// Keeps the memory of an object valid past its destruction. Member coroutines hold one on their own.
class ObjectPin {
public:
    ObjectPin() = default;
    explicit ObjectPin(const Object& object);
    ObjectPin(const ObjectPin&) = delete;
    ObjectPin& operator=(const ObjectPin&) = delete;
    ~ObjectPin();

private:
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

} // namespace Engine
