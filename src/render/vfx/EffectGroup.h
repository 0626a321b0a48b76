#pragma once

#include "engine/scene/SceneObject.h"

namespace VEXA::VFX {

class VFXEffectHub;

/// The pool of one effect. It grows whenever a play finds no idle instance, and shrinks only in `ReleaseCache`.
class EffectGroup final : public std::enable_shared_from_this<EffectGroup> {
public:
    using Instances = std::vector<Engine::Handle<VFXEffectHub>>;

    /// Loads the template "Effect/Prefab/" followed by `name`, and retains it for as long as the group lives.
    static std::shared_ptr<EffectGroup> Create(std::string_view name);

    /// A new instance under the recycle root, which the group does not list. None when the template did not load or
    /// has no hub at its root.
    VFXEffectHub* Spawn() const;

    /// Hands out the instance that has been idle longest, or else a new one. It is not started.
    VFXEffectHub* Acquire();

    /// False, and no change, for an instance that the group has not handed out.
    bool Recycle(VFXEffectHub* hub);

    /// Takes back the instances that were deactivated without a stop, and forgets the destroyed ones.
    void CheckInactive();

    /// Destroys the idle instances. True when none is out any more.
    bool ReleaseCache();

    /// In the order of their handing out. Some may have been destroyed since.
    const Instances& GetActiveList() const { return m_activeList; }

    static void Describe(Engine::Type<EffectGroup>& type);

private:
    explicit EffectGroup(std::string_view name);

    VFXEffectHub* TakeIdle();

    Instances m_inactiveList;
    Instances m_activeList;
    Engine::Handle<Engine::SceneObject> m_template;
    std::string m_name;
};

} // namespace VEXA::VFX
