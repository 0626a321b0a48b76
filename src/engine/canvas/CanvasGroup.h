#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Fades everything on and below its object, takes its controls out of use, or lets pointers pass through it.
class CanvasGroup final : public Component, public RaycastFilter {
public:
    /// From 0 to 1. The groups above a graphic multiply.
    float Alpha() const { return m_alpha > 0 ? std::min(m_alpha, 1.0f) : 0; }
    void SetAlpha(float alpha) { m_alpha = alpha; }

    /// False when an enabled group on or above `transform` is not interactable.
    static bool AllowsInteraction(const Transform& transform);

    bool IsRaycastLocationValid(Vector2, Camera*) const override { return blocksRaycasts; }

    static void Describe(Type<CanvasGroup>& type);

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_alpha = 1;
};

} // namespace Engine
