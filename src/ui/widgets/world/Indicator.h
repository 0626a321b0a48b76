#pragma once

#include "core/time/FrameOrders.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectangleTransform;
}

/// A marker whose parent stays over a target. It keeps within the left and right edges of the screen, and turns its
/// arrow, which points right at rest, to where the target is.
class Indicator final : public Engine::Component {
public:
    enum class Side { Left = 1, Right, Above };

    static void Describe(Engine::Type<Indicator>& type);

    Engine::Handle<Engine::RectangleTransform> arrow;

    /// Called in every frame.
    Engine::Callable<void(Side side)> callback;

private:
    void OnLateFrame() override;
    int FrameOrder() const override { return VEXA::FrameOrders::AfterFollowers; }
    void OnDestroy() override { callback = nullptr; }
    void Place(float x, float arrowAngle, Side side);
};
