/*
 * Repeats each piece of a stage sideways so that its copies cover the camera's view. OnFirstFrame
 * collects the pieces from the children of each layer; in late frames Tile parks the copies out of
 * view and extends the row at both ends, using parked copies before it clones. The `shown` list
 * runs from left to right, and Extend relies on that. IsVisible needs the camera and the angle
 * that FindCamera sets.
 */
#include "fight/stage/StageUpdater.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/graphics/Camera.h"
#include "fight/camera/CameraBase.h"

using namespace Engine;

namespace {

/// Stages are built around this aspect, whatever the screen's is.
constexpr float TilingAspect = 9.0f / 16;

} // namespace

ENGINE_REGISTER(StageUpdater);

void StageUpdater::Describe(Type<StageUpdater>& type) {
    type.Base<DelegatedBehaviour>().Method("SetActive(active)", &StageUpdater::SetActive);
}

void StageUpdater::OnFirstFrame() {
    for (const Transform* layer : GetTransform().Children())
        for (Transform* child : layer->Children())
            if (const RectangleTransform* piece = RectangleTransform::From(child))
                m_staticObjectLayers.push_back({.shown = {piece}});
}

void StageUpdater::OnLateFrame() {
    if (!m_camera && !FindCamera()) return;
    for (Piece& piece : m_staticObjectLayers) Tile(piece);
}

bool StageUpdater::FindCamera() {
    m_camera = CameraBase::Instance() ? CameraBase::Instance()->MainCamera() : nullptr;
    if (!m_camera) return false;
    // Turns the vertical angle into a horizontal one through the tangent of its half: 60 degrees
    // give 0.577 * 0.5625 = 0.325, which is about 36 degrees across.
    m_horizontalFOV = 2 * std::atan(std::tan(glm::radians(m_camera->fieldOfView / 2)) * TilingAspect);
    return true;
}

bool StageUpdater::IsVisible(Vector3 center, float width) const {
    const glm::dvec3 away = glm::dvec3(center) - glm::dvec3(m_camera->GetTransform().Position());
    // Half the width of the view at the depth of the piece. Half the piece is added below, so one
    // that shows just an edge counts: with a reach of 5 and a width of 4, its center may be 7
    // away.
    const double reach = std::tan(m_horizontalFOV / 2.0) * away.z;
    return away.z > 0 && std::abs(away.x) <= reach + width / 2.0;
}

void StageUpdater::Tile(Piece& piece) const {
    // Extend adds copies only at the ends and could not fill a hole inside the row. After a loss
    // all copies are therefore parked and the row is built anew.
    const bool hasGap = std::erase(piece.shown, nullptr) > 0;
    std::erase(piece.parked, nullptr);
    if (piece.shown.empty() && piece.parked.empty()) return;
    const Copy model = piece.shown.empty() ? piece.parked.back() : piece.shown.back();
    const float width = model->Size().x;
    // The width is a divisor and the step of the row, so it has to be above 0.
    if (width <= 0) return;

    ParkUnseen(piece, hasGap);
    if (piece.shown.empty()) {
        Vector3 nearest = model->Position();
        // Moves by whole widths, so the new row keeps the old spacing: from x = 3 with a width of
        // 10 and the camera at 47, 4.4 rounds to 4 and the copy lands at 43.
        nearest.x += std::nearbyint((m_camera->GetTransform().Position().x - nearest.x) / width) * width;
        const Copy first = TrytoCreateNew(piece, *model, nearest);
        if (!first) return;
        piece.shown.push_back(first);
    }
    Extend(piece, -width);
    Extend(piece, width);
}

void StageUpdater::ParkUnseen(Piece& piece, bool all) const {
    std::erase_if(piece.shown, [&](Copy copy) {
        if (!copy) return true;
        if (!all && IsVisible(copy->Position(), copy->Size().x)) return false;
        piece.parked.push_back(copy);
        copy->GetSceneObject().SetActive(false);
        return true;
    });
}

void StageUpdater::Extend(Piece& piece, float step) const {
    for (;;) {
        const Copy last = step < 0 ? piece.shown.front() : piece.shown.back();
        if (!last) return;
        const Vector3 position = last->Position() + Vector3(step, 0, 0);
        // Far out, a step of a thin piece may not move the copy at all: that place is taken.
        if (Approximately(position.x, last->Position().x)) return;
        const Copy next = TrytoCreateNew(piece, *last, position);
        if (!next) return;
        piece.shown.insert(step < 0 ? piece.shown.begin() : piece.shown.end(), next);
    }
}

StageUpdater::Copy StageUpdater::TrytoCreateNew(Piece& piece, const RectangleTransform& model, Vector3 position) const {
    // This null is what ends the loop in Extend, at the first place out of view.
    if (!IsVisible(position, model.Size().x)) return nullptr;
    Copy copy;
    if (piece.parked.empty()) {
        copy = RectangleTransform::Of(model.GetSceneObject().Clone(model.Parent()));
        copy->GetSceneObject().SetName(model.Name());
    } else {
        copy = piece.parked.back();
        piece.parked.pop_back();
    }
    // The copy is moved before it is activated, so a parked one does not appear at its old place.
    copy->SetPosition(position);
    copy->GetSceneObject().SetActive(true);
    return copy;
}
