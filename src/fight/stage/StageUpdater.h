#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "core/time/FrameOrders.h"

namespace Engine {
class Camera;
class RectangleTransform;
} // namespace Engine

/// Repeats the pieces of a stage to the left and right for as far as the fight camera goes. The stage's children are
/// layers, and each child of a layer that has a rectangle transform is a piece, as wide as its rectangle.
///
/// Copies are kept for a view of 9:16 at the piece's depth, which is narrower than a landscape screen. A piece that is
/// to fill the screen therefore stands further back than its picture; see docs/content.md.
class StageUpdater final : public VEXA::Utility::DelegatedBehaviour {
public:
    void SetActive(bool active) { GetSceneObject().SetActive(active); }

    static void Describe(Engine::Type<StageUpdater>& type);

private:
    using Copy = Engine::Handle<Engine::RectangleTransform>;

    struct Piece {
        /// From left to right, each one width from the next.
        std::vector<Copy> shown;
        std::vector<Copy> parked;
    };

    void OnFirstFrame() override;
    void OnLateFrame() override;
    int FrameOrder() const override { return VEXA::FrameOrders::AfterCamera; }

    bool FindCamera();
    bool IsVisible(Engine::Vector3 center, float width) const;
    void Tile(Piece& piece) const;
    void ParkUnseen(Piece& piece, bool all) const;
    void Extend(Piece& piece, float step) const;

    /// A parked copy, or else a clone of `model`, at that place; none if it would not be seen there.
    Copy TrytoCreateNew(Piece& piece, const Engine::RectangleTransform& model, Engine::Vector3 position) const;

    Engine::Handle<Engine::Camera> m_camera;
    std::vector<Piece> m_staticObjectLayers;

    /// In radians.
    float m_horizontalFOV = 0;
};
