/*
 * While the list coasts, each late frame finds the row nearest the magnet line and eases the
 * content until that row's left edge lies on it. `SetMagnet` decides where the line is, and the
 * pull, the drag resistance and the first placement all measure from it through
 * `CalculateOffsetByCellIndex`. The easing keeps no state of its own: it takes its velocity from
 * the scroll view and hands it back.
 */
#include "ui/lists/UIWrapMagnetic.h"

#include "engine/animation/SmoothDamp.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

constexpr float PullSeconds = 0.2f;

} // namespace

ENGINE_REGISTER(UIWrapMagnetic);

void UIWrapMagnetic::Describe(Type<UIWrapMagnetic>& type) {
    using Self = UIWrapMagnetic;
    type.Base<UIWrapLayoutBase>()
        .PrivateField("_axis", &Self::_axis)
        .PrivateField("_childLen", &Self::_childLen)
        .PrivateField("m_MagneticCenter", &Self::m_MagneticCenter)
        .PrivateField("m_MagneticLeft", &Self::m_MagneticLeft)
        .Field("m_BounceSpeed", &Self::m_BounceSpeed)
        .Property("MagneticCenter", &Self::m_MagneticCenter, &Self::SetMagneticCenter)
        .Property("MagneticLeft", &Self::m_MagneticLeft, &Self::SetMagneticLeft)
        .Method("SetContentAnchoredPosition(position)", &Self::SetContentPosition)
        .Method("OnDrag(event)", &Self::OnDrag);
}

// `OnFirstFrame` sets `m_childLen` from `_childLen`, so a length given before then would be lost
// if it were not kept here too.
void UIWrapMagnetic::SetChildLen(int length, bool forceUpdate) {
    _childLen = CheckedLength(length);
    UIWrapLayoutBase::SetChildLen(length, forceUpdate);
}

void UIWrapMagnetic::OnDrag(const PointerEvent&) {
    // A negative offset means that the line is before the first row: a line at -20 and an edge at
    // 0 give -20. At the other end the last row's right edge counts, so a line at 520 and an end
    // at 500 give 20; between the ends, `max` makes it 0.
    if (const float beforeFirst = CalculateOffsetByCellIndex(0, true); beforeFirst < 0) ResistDrag(beforeFirst);
    else if (m_childLen > 1) ResistDrag(std::max(CalculateOffsetByCellIndex(m_childLen - 1, false), 0.0f));
}

void UIWrapMagnetic::OnFirstFrame() {
    m_childLen = Clamp(_childLen, 0, MostRows);
    UIWrapLayoutBase::OnFirstFrame();
    SetMagnet(m_MagneticCenter, m_MagneticLeft);
}

void UIWrapMagnetic::OnLateFrame() {
    ScrollView* view = CoastingView();
    const std::optional<int> row = view ? NearestRow(LineDistance(), 0) : std::nullopt;
    if (!row) return;
    Vector2 velocity = view->Velocity();
    if (*row != 0 && *row != m_childLen - 1 && std::abs(velocity.x) > m_BounceSpeed) return;
    Log::Information(fmt::format("targetIndex:{}", *row));

    const float offset = CalculateOffsetByCellIndex(*row, true);
    if (offset == 0) return;
    Vector2 position = Rectangle().AnchoredPosition();
    position.x = SmoothDamp(position.x, position.x + offset, velocity.x, PullSeconds, Time::DeltaTime());
    if (std::abs(velocity.x) < ScrollView::SlowestSpeed) velocity.x = 0;
    view->SetVelocity(velocity);
    SetContentPosition(position);
}

void UIWrapMagnetic::UpdateChildLayout() {
    UIWrapLayoutBase::UpdateChildLayout();
    // Only the first layout moves the first row onto the line; later ones leave the scroll
    // position alone.
    if (std::exchange(m_bInitMagnetic, true) || !NearestRow(0, 0)) return;
    SetContentPosition(Rectangle().AnchoredPosition() + Vector2(CalculateOffsetByCellIndex(0, true), 0));
}

void UIWrapMagnetic::SetMagnet(bool center, bool left) {
    m_MagneticCenter = center;
    m_MagneticLeft = left;
    // The centre wins if both flags were authored: in a view 600 wide, the line is then 300 from
    // its left edge.
    if (center || left) m_lineShare = center ? 0.5f : 0;
}

float UIWrapMagnetic::CalculateOffsetByCellIndex(int index, bool isLeftBounds) const {
    // On any other axis the offset is 0, which `OnLateFrame` takes as nothing to pull.
    return m_axis == Direction::HORIZONTAL ? LineDistance() - DistanceTo(index, isLeftBounds ? 0 : 1) : 0;
}

} // namespace VEXA::UI
