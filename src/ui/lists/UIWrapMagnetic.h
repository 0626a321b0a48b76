#pragma once

#include "ui/lists/UIWrapLayoutBase.h"

namespace VEXA::UI {

/// A horizontal list that, as it slows down, pulls the left edge of the nearest row onto a line: the left edge of
/// the viewport or its centre. A release at rest leaves it where it is.
class UIWrapMagnetic final : public UIWrapLayoutBase {
public:
    void SetChildLen(int length, bool forceUpdate) override;

    /// Either clears the other. With neither set, the line stays where it was.
    void SetMagneticCenter(bool on) { SetMagnet(on, false); }
    void SetMagneticLeft(bool on) { SetMagnet(false, on); }

    void OnDrag(const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<UIWrapMagnetic>& type);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void UpdateChildLayout() override;

    void SetMagnet(bool center, bool left);

    /// How far the magnet line is from the start of the list.
    float LineDistance() const { return Scrolled() + m_lineShare * ViewLength(); }

    /// How far the content must move for that edge of the row to lie on the line.
    float CalculateOffsetByCellIndex(int index, bool isLeftBounds) const;

    /// The length that the list has in its first frame.
    int _childLen = 0;

    /// Authored, but not followed: `m_axis` is.
    Direction _axis = Direction::HORIZONTAL;
    bool m_MagneticCenter = false;
    bool m_MagneticLeft = false;

    /// The pull begins below this speed, in units per second; at the first and the last row it begins at once.
    float m_BounceSpeed = 500;

    /// Where the line is, as a share of the viewport's width.
    float m_lineShare = 0;
    bool m_bInitMagnetic = false;
};

} // namespace VEXA::UI
