/*
 * Keeps a list of timed points and draws a textured ribbon through them. `AddNode` appends a point
 * with its sideways reach and its distance along the ribbon, `OnFrame` drops points that have
 * outlived the duration, and `BuildMesh` turns neighbouring points into quads. The distances must
 * be renewed whenever old points go, because they decide where the texture lies.
 */
#include "ui/graphics/TrailGraphic.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(TrailGraphic);

void TrailGraphic::Describe(Type<TrailGraphic>& type) {
    using Self = TrailGraphic;
    type.Base<Graphic>()
        .PrivateField("m_Texture", &Self::m_Texture)
        .Field("m_Width", &Self::m_Width)
        .Field("m_Duration", &Self::m_Duration)
        .Property("texture", &Self::m_Texture, &Self::SetTexture)
        .Method("AddNode(pos)", &Self::AddNode)
        .Method("UpdateLength()", &Self::UpdateLength)
        .Method("Clear()", &Self::Clear);
}

void TrailGraphic::SetTexture(Texture* texture) {
    SetMeshField<Handle<Texture>>(m_Texture, texture);
}

void TrailGraphic::AddNode(Vector2 position) {
    if (!IsFinite(position)) throw Error("a trail cannot pass through ({}, {})", position.x, position.y);
    Node node{Time::ScaledTime(), position};
    if (!m_Nodes.empty()) {
        Node& previous = m_Nodes.back();
        const Vector2 step = position - previous.position;
        // The step turned clockwise and scaled to half the width: a step of (10, 0) at width 40
        // gives (0, -10) * 2 = (0, -20).
        const float length = glm::length(step);
        // A point that has not moved has no direction of its own, and neither has the first.
        node.toEdge = length > 0 ? Vector2(step.y, -step.x) * (m_Width / 2 / length) : previous.toEdge;
        // A distance of 0 marks the start of the ribbon, whose direction is known only once a step
        // leads away from it.
        if (previous.distance == 0) previous.toEdge = node.toEdge;
        node.distance = previous.distance + length;
    }
    m_Nodes.push_back(node);
    MarkMeshDirty();
}

void TrailGraphic::UpdateLength() {
    // Runs from the oldest point on, since each distance builds on the one just renewed before it.
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
        m_Nodes[i].distance =
            i > 0 ? m_Nodes[i - 1].distance + glm::distance(m_Nodes[i - 1].position, m_Nodes[i].position) : 0;
}

void TrailGraphic::Clear() {
    m_Nodes.clear();
    MarkMeshDirty();
}

void TrailGraphic::BuildMesh(MeshBuilder& mesh) {
    const float total = m_Nodes.empty() ? 0 : m_Nodes.back().distance;
    // Covers an empty list, a single point and points that all coincide. It protects the division
    // by `total`, and the loop below, which needs at least one node.
    if (!(total > 0)) return;
    const auto addEdge = [&](const Node& node, bool isRight) {
        mesh.AddVertex(node.position + (isRight ? node.toEdge : -node.toEdge), GetColor(),
                       Vector2(node.distance / total, isRight));
    };
    // Each pair gets four vertices of its own, so inner points are added twice.
    for (auto newer = m_Nodes.rbegin(); newer + 1 != m_Nodes.rend(); ++newer) {
        const int first = static_cast<int>(mesh.Vertices().size());
        addEdge(newer[0], true);
        addEdge(newer[1], true);
        addEdge(newer[1], false);
        addEdge(newer[0], false);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }
}

void TrailGraphic::OnFrame() {
    const auto hasExpired = [this](const Node& node) { return node.spawnTime + m_Duration < Time::ScaledTime(); };
    if (std::erase_if(m_Nodes, hasExpired) == 0) return;
    // After the first of the distances 0, 10 and 30 goes, the rest become 0 and 20, and the
    // texture stretches over what remains.
    UpdateLength();
    MarkMeshDirty();
}

Texture* TrailGraphic::OwnTexture() const {
    return m_Texture.Get();
}

} // namespace VEXA::UI
