/*
 * Implements the helpers for graphics and canvas rectangles and publishes them to scripts. The
 * plain setters replace one part of a colour, size, position or anchor and write the whole value
 * back. The smart ones move a pivot or an anchor and then correct the anchored position, and for
 * anchors the size delta too, so that the rectangle does not appear to move. SetAnchorMinSmart and
 * SetAnchorMaxSmart go through SetAnchorSmart one axis at a time, and that method asks
 * ShouldDoIntSnapping whether to work in whole units.
 */
#include "core/log/LogTool.h"
#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/graphics/Graphic.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;

/// An anchor that lies within a tenth of a thousandth of a whole thousandth becomes that.
float SnapAnchor(float anchor) {
    // 0.33304 becomes 333.04 thousandths, 0.04 from 333, and snaps to 0.333. 0.3335 is half a
    // thousandth away from its neighbour and stays.
    const float thousandths = Extensions::Round(anchor * 1000);
    return std::abs(thousandths - anchor * 1000) < 0.1f ? thousandths * 0.001f : anchor;
}

// Asks for the exact value, so the anchor is not snapped, and lets the minimum pass the maximum.
// Each axis reads the anchor again, so the second call keeps what the first one wrote.
void SetAnchorsSmart(RectangleTransform& rect, Vector2 value, bool isMax) {
    if (value == (isMax ? rect.AnchorMax() : rect.AnchorMin())) return;
    for (const Axis axis : BothAxes)
        Extensions::SetAnchorSmart(rect, Along(value, axis), axis, isMax, true, true, false);
}

} // namespace

// The casts choose between the two SetColor overloads. The defaults in the signatures serve
// scripts only; C++ callers must pass every argument.
void Extensions::DescribeCanvas(Type<Extensions>& type) {
    type.Static("SetColor(graphic, value)", static_cast<void (*)(Graphic&, std::uint32_t)>(&SetColor))
        .Static("SetColor(graphic, text)", static_cast<void (*)(Graphic&, std::string_view)>(&SetColor))
        .Static("SetRGBKeepA(graphic, color)", &SetRGBKeepA)
        .Static("SetAlpha(graphic, a)", &SetAlpha)
        .Static("SetChildrenColor(rect, text)", &SetChildrenColor)
        .Static("SetSizeDeltaX(rect, x)", &SetSizeDeltaX)
        .Static("SetSizeDeltaY(rect, y)", &SetSizeDeltaY)
        .Static("SetSizeDelta(rect, x, y)", &SetSizeDelta)
        .Static("SetAnchoredPosX(rect, x)", &SetAnchoredPosX)
        .Static("SetAnchoredPosY(rect, y)", &SetAnchoredPosY)
        .Static("SetAnchoredPos(rect, x, y)", &SetAnchoredPos)
        .Static("SetAnchorMinX(rect, x)", &SetAnchorMinX)
        .Static("SetAnchorMaxX(rect, x)", &SetAnchorMaxX)
        .Static("SetWidth(rect, width)", &SetWidth)
        .Static("SetHeight(rect, height)", &SetHeight)
        .Static("SetPivotX(rect, x)", &SetPivotX)
        .Static("SetPivotY(rect, y)", &SetPivotY)
        .Static("SetBottom(rect, bottom)", &SetBottom)
        .Static("SetTop(rect, top)", &SetTop)
        .Static("SetPivot(rect, pivot)", &SetPivot)
        .Static("SetPivotSmart(rect, value, axis, smart = true, parentSpace = false)", &SetPivotSmart)
        .Static("GetRectReferenceCorner(rect, worldSpace)", &GetRectReferenceCorner)
        .Static("SetAnchorSmart(rect, value, axis, isMax, smart = true, enforceExactValue = false, "
                "enforceMinNoLargerThanMax = false)",
                &SetAnchorSmart)
        .Static("SetAnchorMinSmart(rect, value)", &SetAnchorMinSmart)
        .Static("SetAnchorMaxSmart(rect, value)", &SetAnchorMaxSmart)
        .Static("ShouldDoIntSnapping(rect)", &ShouldDoIntSnapping)
        .Static("Round(value)", &Round);
}

void Extensions::SetColor(Graphic& graphic, std::string_view text) {
    if (const auto color = Color::Parse(text)) graphic.SetColor(*color);
    else Debug::LogTool::LogError("Extensions", "can not parse color string:{}", text);
}

void Extensions::SetColor(Graphic& graphic, std::uint32_t rgba) {
    graphic.SetColor(Color::FromRgba(rgba));
}

// The alpha of `color` is ignored.
void Extensions::SetRGBKeepA(Graphic& graphic, Color color) {
    graphic.SetColor({color.r, color.g, color.b, graphic.GetColor().a});
}

void Extensions::SetAlpha(Graphic& graphic, float alpha) {
    graphic.SetAlpha(alpha);
}

// The text is parsed again for each graphic, so a bad one is logged once per graphic, and not at
// all when there are none.
void Extensions::SetChildrenColor(const Rectangle& rect, std::string_view text) {
    for (Graphic* graphic : rect.GetSceneObject().GetComponentsInChildren<Graphic>(true)) SetColor(*graphic, text);
}

void Extensions::SetSizeDeltaX(Rectangle& rect, float x) {
    rect.SetSizeDelta({x, rect.SizeDelta().y});
}

void Extensions::SetSizeDeltaY(Rectangle& rect, float y) {
    rect.SetSizeDelta({rect.SizeDelta().x, y});
}

void Extensions::SetSizeDelta(Rectangle& rect, float x, float y) {
    rect.SetSizeDelta({x, y});
}

void Extensions::SetAnchoredPosX(Rectangle& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void Extensions::SetAnchoredPosY(Rectangle& rect, float y) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void Extensions::SetAnchoredPos(Rectangle& rect, float x, float y) {
    rect.SetAnchoredPosition({x, y});
}

void Extensions::SetAnchorMinX(Rectangle& rect, float x) {
    rect.SetAnchorMin({x, rect.AnchorMin().y});
}

void Extensions::SetAnchorMaxX(Rectangle& rect, float x) {
    rect.SetAnchorMax({x, rect.AnchorMax().y});
}

void Extensions::SetWidth(Rectangle& rect, float width) {
    rect.SetSizeAlong(Axis::Horizontal, width);
}

void Extensions::SetHeight(Rectangle& rect, float height) {
    rect.SetSizeAlong(Axis::Vertical, height);
}

// The lower offset is measured upward from the lower anchor, so the inset is stored as it is.
void Extensions::SetBottom(Rectangle& rect, float bottom) {
    rect.SetOffsetMin({rect.OffsetMin().x, bottom});
}

// The upper offset is measured upward from the upper anchor, so an inset has to be negative: a
// `top` of 10 is stored as -10.
void Extensions::SetTop(Rectangle& rect, float top) {
    rect.SetOffsetMax({rect.OffsetMax().x, -top});
}

void Extensions::SetPivot(Rectangle& rect, Vector2 pivot) {
    if (rect.Pivot() == pivot) return;
    // Must come before SetPivot, because it needs the old pivot. With a size delta of 100, a pivot
    // going from 0.5 to 0 moves the anchored position from 0 to -50; the left edge was at 0 - 50
    // and is now at -50 - 0, the same place.
    rect.SetAnchoredPosition(rect.AnchoredPosition() - rect.SizeDelta() * (rect.Pivot() - pivot));
    rect.SetPivot(pivot);
}

void Extensions::SetPivotX(Rectangle& rect, float x) {
    SetPivot(rect, {x, rect.Pivot().y});
}

void Extensions::SetPivotY(Rectangle& rect, float y) {
    SetPivot(rect, {rect.Pivot().x, y});
}

// Measures the reference corner before and after the pivot changes instead of computing the shift,
// which lets rotation and scale count unless `parentSpace` is set. Without `smart` the pivot
// changes and nothing is corrected.
void Extensions::SetPivotSmart(Rectangle& rect, float value, Axis axis, bool smart, bool parentSpace) {
    const Vector3 before = GetRectReferenceCorner(rect, !parentSpace);
    rect.SetPivot(With(rect.Pivot(), axis, value));
    if (!smart) return;
    const Vector3 shift = GetRectReferenceCorner(rect, !parentSpace) - before;
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vector2(shift));
    if (shift.z != 0) SetZ(rect, rect.Position().z - shift.z);
}

Vector3 Extensions::GetRectReferenceCorner(const Rectangle& rect, bool worldSpace) {
    // Adds the rectangle's own minimum to its local position: (-50, -20) at (200, 100) gives (150,
    // 80).
    if (!worldSpace) return Vector3(rect.GetRect().Min(), 0) + rect.LocalPosition();
    // The world corner already includes rotation and scale, and is then brought into the parent's
    // space. A rectangle without a parent keeps world coordinates.
    const Vector3 corner = rect.WorldCorners()[0];
    return rect.Parent() ? rect.Parent()->ToLocalPoint(corner) : corner;
}

void Extensions::SetAnchorSmart(Rectangle& rect, float value, Axis axis, bool isMax, bool smart, bool enforceExactValue,
                                bool enforceMinNoLargerThanMax) {
    const Vector2 anchor = isMax ? rect.AnchorMax() : rect.AnchorMin();
    // Holds the anchor at its counterpart when asked to: with a minimum of 0.4, a wanted maximum
    // of 0.3 becomes 0.4.
    const auto limited = [&](float wanted) {
        if (!enforceMinNoLargerThanMax) return wanted;
        return isMax ? std::max(wanted, Along(rect.AnchorMin(), axis))
                     : std::min(wanted, Along(rect.AnchorMax(), axis));
    };
    value = limited(value);

    // Without `smart` or a parent rectangle the size is 0, which makes the shift 0 too. The anchor
    // then changes alone, and the corrections at the end add nothing.
    const float parentSize = smart && rect.ParentRectangle() ? Along(rect.ParentRectangle()->Size(), axis) : 0;
    // The shift is how far the anchor travels in the parent's units. In a parent 200 wide, going
    // from 0.5 to 0.333 is -33.4.
    float shift = (value - Along(anchor, axis)) * parentSize;
    const float rounding = ShouldDoIntSnapping(rect) ? std::nearbyint(shift) - shift : 0;
    // Turns the rounding back into an anchor fraction. In that example -33.4 rounds to -33, the
    // rounding is 0.4, and the anchor becomes 0.333 + 0.4 / 200 = 0.335. The limit is applied
    // again because rounding can carry the value past the other anchor, and the size test also
    // prevents a division by 0.
    if (parentSize != 0 && !enforceExactValue) value = limited(SnapAnchor(value + rounding / parentSize));
    shift += rounding;

    if (isMax) rect.SetAnchorMax(With(anchor, axis, value));
    else rect.SetAnchorMin(With(anchor, axis, value));
    const float pivot = Along(rect.Pivot(), axis);
    // Cancels the anchor's movement. When the minimum moves by -33 with a pivot of 0.5, the
    // position gains 16.5 and the size delta loses 33, so both edges stay. For the maximum, the
    // share of the position is the pivot itself and the size delta changes the other way.
    rect.SetAnchoredPosition(rect.AnchoredPosition() - With({}, axis, shift * (isMax ? pivot : 1 - pivot)));
    rect.SetSizeDelta(rect.SizeDelta() + With({}, axis, isMax ? -shift : shift));
}

void Extensions::SetAnchorMinSmart(Rectangle& rect, Vector2 value) {
    SetAnchorsSmart(rect, value, false);
}

void Extensions::SetAnchorMaxSmart(Rectangle& rect, Vector2 value) {
    SetAnchorsSmart(rect, value, true);
}

// A rectangle outside any canvas, or on one in world space, is not snapped.
bool Extensions::ShouldDoIntSnapping(const Rectangle& rect) {
    Canvas* canvas = Canvas::Around(&rect);
    return canvas && canvas->GetSpace() != Canvas::Space::World;
}

// Gives 3 for 2.5 and -2 for -2.5, where std::round would give -3.
float Extensions::Round(float value) {
    return std::floor(value + 0.5f);
}

} // namespace VEXA::Utility
