#pragma once

#include "engine/scene/Component.h"

/// Moves its object once, at its first frame, towards an edge of the screen: by half of what the `CameraFitter` of the
/// fight camera has gained. Without such a fitter the object stays.
class CameraSpaceAnchor final : public Engine::Component {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Center, Bottom };

    static void Describe(Engine::Type<CameraSpaceAnchor>& type);

private:
    void OnFirstFrame() override;

    Horizontal m_horizontalAnchor = Horizontal::Center;
    Vertical m_verticalAnchor = Vertical::Center;

    /// The direction for each anchor, in the order of the enumerations.
    std::vector<float> m_horizontalFactor{-1, 0, 1};
    std::vector<float> m_vertialFactor{1, 0, -1};
};
