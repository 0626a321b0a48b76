#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace VEXA::UI {

/// A ribbon through points that each last `m_Duration` seconds of scaled time, such as the path of a finger.
/// The texture is stretched from the oldest point (u = 0) to the newest, with v = 1 on the right-hand edge.
class TrailGraphic final : public Engine::Graphic {
public:
    void SetTexture(Engine::Texture* texture);

    /// In local space. Throws for a point that is not finite.
    void AddNode(Engine::Vector2 position);
    void UpdateLength();
    void Clear();

    void BuildMesh(Engine::MeshBuilder& mesh) override;

    static void Describe(Engine::Type<TrailGraphic>& type);

private:
    struct Node {
        double spawnTime = 0;
        Engine::Vector2 position{};

        /// From the point to the right-hand edge.
        Engine::Vector2 toEdge{};

        /// Along the ribbon, from the oldest point.
        float distance = 0;
    };

    void OnFrame() override;
    Engine::Texture* OwnTexture() const override;

    Engine::Handle<Engine::Texture> m_Texture;
    float m_Width = 40;
    float m_Duration = 0.3f;

    /// The oldest first.
    std::vector<Node> m_Nodes;
};

} // namespace VEXA::UI
