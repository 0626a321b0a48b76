/*
 * Holds what all animation records have in common: their description for scripts, their total
 * length, and comparison by value or by digest.
 */
#include "render/vfx/animation/IPP.h"

#include "engine/base/types/Type.h"

namespace VEXA::VFX {

ENGINE_REGISTER_ENUM(IPPEaseType, Const, Curve);
ENGINE_REGISTER_ENUM(IPPLoopType, Restart, Yoyo);
ENGINE_REGISTER(IPP);

void IPP::Describe(Engine::Type<IPP>& type) {
    type.Field("enabled", &IPP::enabled)
        .Field("duration", &IPP::duration)
        .Field("loops", &IPP::loops)
        .Field("loopType", &IPP::loopType)
        .Field("autoRestore", &IPP::autoRestore)
        .Field("ignoreTimeScale", &IPP::ignoreTimeScale)
        .Field("debugTag", &IPP::debugTag)
        .Method("GetDuration()", &IPP::GetDuration)
        .Method("Equals(other)", [](const IPP& self, const IPP* other) { return AreEqual(&self, other); })
        .Method("ToString()", &IPP::ToString);
}

// With a duration of 2, 3 loops give 6, 0 loops give 2 and -1 gives 0.
float IPP::GetDuration() const {
    return loops < 0 ? 0 : duration * static_cast<float>(std::max(loops, 1));
}

// Derived records add their own fields to this result.
bool IPP::Equals(const IPP& other) const {
    return enabled == other.enabled && duration == other.duration && loops == other.loops &&
           loopType == other.loopType && autoRestore == other.autoRestore && ignoreTimeScale == other.ignoreTimeScale;
}

// The address goes in too, so equal but separate records differ. Values are digested as raw bytes,
// which would not suit a string.
void IPP::AddTo(Fingerprint& print) const {
    print.Add(this, enabled, duration, loops, loopType, autoRestore, ignoreTimeScale);
}

std::string IPP::ToString() const {
    return " debugTag : " + debugTag;
}

} // namespace VEXA::VFX
