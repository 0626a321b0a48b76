/*
 * Shifts the finished quads of a label sideways to widen the gaps between its letters. The text is
 * walked line by line in step with the mesh, so characters and quads must come in the same order.
 * Positions are first counted in triangle corners, six to a character, and then converted to the
 * four vertices that each character has in the mesh.
 */
#include "ui/graphics/TextSpacing.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/text/Label.h"

using namespace Engine;

namespace {

using Side = TextSpacing::HorizontalAligmentType;

constexpr int VerticesPerCharacter = 4;

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx; a two-byte
// letter counts once.
int CountCharacters(std::string_view text) {
    const auto beginsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    return static_cast<int>(std::ranges::count_if(text, beginsCharacter));
}

Side SideOf(Alignment alignment) {
    const float share = ShareBefore(alignment, Axis::Horizontal);
    return share == 0 ? Side::Left : share == 1 ? Side::Right : Side::Center;
}

/// The place in a line that stays where it is, which may lie between two letters.
float FixedLetter(Side side, int letters) {
    // An empty line yields a negative place here, which moves nothing but the quad of its line
    // feed.
    const auto last = static_cast<float>(letters - 1);
    return side == Side::Left ? 0 : side == Side::Right ? last : last / 2;
}

void Spread(std::span<Vertex> vertices, const TextSpacing::Line& line, float fixedLetter, float spacing) {
    // A line from corner 18 on begins at 18 / 6 * 4 = vertex 12.
    const int first = line.StartVertexIndex() / line.CornersPerCharacter * VerticesPerCharacter;
    const int count = line.VertexCount() / line.CornersPerCharacter * VerticesPerCharacter;
    // The second bound covers a mesh with fewer quads than the text has characters. Three centred
    // letters at a spacing of 2 have their fixed letter at 1, and move by -2, 0 and 2.
    for (int i = 0; i < count && first + i < std::ssize(vertices); ++i)
        vertices[first + i].position.x += spacing * (static_cast<float>(i / VerticesPerCharacter) - fixedLetter);
}

} // namespace

ENGINE_REGISTER(TextSpacing);
ENGINE_REGISTER(TextSpacing::Line);
ENGINE_REGISTER_ENUM(TextSpacing::HorizontalAligmentType, Left, Center, Right);

TextSpacing::Line::Line(int startVertexIndex, int length) : _startVertexIndex(startVertexIndex) {
    // Dividing the remaining range, rather than multiplying the length, keeps the check itself
    // from overflowing.
    if (startVertexIndex < 0 || length < 0 ||
        length > (std::numeric_limits<int>::max() - startVertexIndex) / CornersPerCharacter)
        throw Error("no line has {} characters from vertex {} on", length, startVertexIndex);
    _vertexCount = length * CornersPerCharacter;
}

void TextSpacing::Line::Describe(Type<Line>& type) {
    type.Constructor<int, int>("(startVertexIndex, length)")
        .Property("StartVertexIndex", &Line::StartVertexIndex)
        .Property("EndVertexIndex", &Line::EndVertexIndex)
        .Property("VertexCount", &Line::VertexCount);
}

void TextSpacing::Describe(Type<TextSpacing>& type) {
    type.Base<MeshEffect>().Field("Spacing", &TextSpacing::Spacing, &TextSpacing::SetSpacing);
}

void TextSpacing::SetSpacing(float spacing) {
    Spacing = spacing;
    MarkMeshDirty();
}

void TextSpacing::ModifyMesh(MeshBuilder& mesh) {
    const std::span<Vertex> vertices = mesh.Vertices();
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    const Label* label = GetComponent<Label>();
    if (!label) return Log::Error("Missing Text component");

    const Side side = SideOf(label->GetAlignment());
    int start = 0;
    for (std::string_view text = label->Text(); !text.empty();) {
        // `find` gives `npos` on the last line, which `min` turns into the text's length.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const int letters = CountCharacters(text.substr(0, end));
        // The line feed has a quad too.
        const int lineFeeds = end < text.size() ? 1 : 0;
        const Line line(start, letters + lineFeeds);
        // The line feed is left out of `letters`, so that it does not pull a centred or
        // right-aligned line off its place.
        Spread(vertices, line, FixedLetter(side, letters), Spacing);
        // The end index is inclusive: a line of two letters and a line feed covers corners 0 to
        // 17, and the next starts at 18.
        start = line.EndVertexIndex() + 1;
        text.remove_prefix(end + lineFeeds);
    }
}
