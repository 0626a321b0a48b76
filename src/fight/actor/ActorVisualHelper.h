#pragma once

#include "core/util/Layers.h"
#include "engine/base/Math.h"

namespace Engine {
class Transform;
}
namespace VEXA::VFX {
class VFXEffectHub;
}

/// Puts effects in their place among the actors and the stage.
class ActorVisualHelper {
public:
    /// The effect manager's sorting hook. It sorts the instance and every effect nested in it, and moves a full-screen
    /// one in front of the fight camera.
    static void OnPostProcessEffect(VEXA::VFX::VFXEffectHub* effecthub, Layers::SortingLayer sortingLayer,
                                    int orderInLayer);

    /// Sorts by the effect's `VFXEffectExtension`: just below or above the given order, or in a layer of its own,
    /// where the newest effect is on top. One without the extension stays as it is.
    static void UpdateRenderOrderImpl(VEXA::VFX::VFXEffectHub& effecthub, Layers::SortingLayer runtimeLayer,
                                      int runtimeOrder);

    /// A summoned role is drawn at its own origin, whatever its order.
    static Engine::Vector3 GetAddRoleRelativePos(int /*drawOrder*/, const Engine::Transform* /*obj*/) { return {}; }

    static void Describe(Engine::Type<ActorVisualHelper>& type);
};
