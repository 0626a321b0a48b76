#pragma once

#include "engine/canvas/graphics/MeshEffect.h"

/// Spreads the letters of the plain label beside it. Each line grows away from the side that the label is aligned to.
/// Only line feeds part lines here, so it is not for text that wraps.
class TextSpacing final : public Engine::MeshEffect {
public:
    enum class HorizontalAligmentType { Left, Center, Right };

    /// Where a run of characters lies among the label's triangle corners, of which each character has six.
    class Line {
    public:
        static constexpr int CornersPerCharacter = 6;

        /// Throws for a line that no mesh could hold.
        Line(int startVertexIndex, int length);

        int StartVertexIndex() const { return _startVertexIndex; }
        int EndVertexIndex() const { return _startVertexIndex + _vertexCount - 1; }
        int VertexCount() const { return _vertexCount; }

        static void Describe(Engine::Type<Line>& type);

    private:
        int _startVertexIndex = 0;
        int _vertexCount = 0;
    };

    /// What is added between two letters, in local units.
    void SetSpacing(float spacing);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    static void Describe(Engine::Type<TextSpacing>& type);

private:
    float Spacing = 1;
};
