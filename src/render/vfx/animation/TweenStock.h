#pragma once

#include "render/vfx/animation/TweenExtendList.h"

namespace VEXA::VFX {

/// The tweens of one array of records that plays on ever other targets, as those of a pooled effect do. An
/// interpolater that would build a list takes an idle one from here, which reads its new target and then plays as a
/// new one would. Lists of records that have been changed since are dropped.
class TweenStock {
public:
    /// None when no list of these records is idle. A list is idle once its interpolater has let go of it.
    template <class Record>
    std::shared_ptr<TweenExtendList> Take(Engine::Object* target, const IPPArray<Record>& ipps) {
        return Take(target, TweenExtendList::PrintOf(ipps));
    }

    void Add(std::shared_ptr<TweenExtendList> list);

private:
    std::shared_ptr<TweenExtendList> Take(Engine::Object* target, Fingerprint print);

    std::vector<std::shared_ptr<TweenExtendList>> m_lists;
};

} // namespace VEXA::VFX
