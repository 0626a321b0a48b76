#pragma once

#include "engine/base/types/Callable.h"

#include <any>

namespace VEXA::VFX {

/// What one record knows of its plays on one target.
class IPPContextBase {
public:
    explicit IPPContextBase(Engine::Action onComplete) : m_onComplete(std::move(onComplete)) {}
    virtual ~IPPContextBase() = default;

    /// Becomes what a new context for `target` would be. The target must be of the record's class.
    virtual void Retarget(Engine::Object* target) = 0;

    /// A play starts.
    virtual void Prepare() = 0;

    /// Gives the target its original value back, at most once for each `Prepare`.
    virtual void Restore() = 0;

    void OnComplete() const {
        if (m_onComplete) m_onComplete();
    }

    /// How every play that completes ends.
    void Finish(bool autoRestore) {
        if (autoRestore) Restore();
        OnComplete();
    }

    void ExternalUpdate() const {
        if (OnExternalUpdate) OnExternalUpdate();
    }

    void SetUserData(std::any data) { m_userData = std::move(data); }
    const std::any& GetUsetData() const { return m_userData; }

    /// None when there is no data; throws for data of another type.
    template <class T>
    T* GetUserData() {
        return m_userData.has_value() ? &std::any_cast<T&>(m_userData) : nullptr;
    }

    /// Runs after every step. Here a record writes the value of its inner record to the target.
    Engine::Action OnExternalUpdate;

private:
    Engine::Action m_onComplete;
    std::any m_userData;
};

} // namespace VEXA::VFX
