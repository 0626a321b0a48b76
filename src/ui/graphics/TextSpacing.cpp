#include "ui/graphics/TextSpacing.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/text/Label.h"

using namespace Engine;

namespace {

constexpr std::size_t VerticesPerCharacter = 4;

std::size_t CountCharacters(std::string_view text) {
    const auto beginsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    return static_cast<std::size_t>(std::ranges::count_if(text, beginsCharacter));
}

} // namespace

ENGINE_REGISTER(TextSpacing);

void TextSpacing::Describe(Type<TextSpacing>& type) {
    type.Base<MeshEffect>().Field("Spacing", &TextSpacing::Spacing, &TextSpacing::SetSpacing);
}

void TextSpacing::SetSpacing(float spacing) {
    Spacing = spacing;
    MarkMeshDirty();
}

void TextSpacing::ModifyMesh(MeshBuilder& mesh) {
    std::span<Vertex> vertices = mesh.Vertices();
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    const Label* label = GetComponent<Label>();
    if (!label) return Log::Error("Missing Text component");

    const float share = ShareBefore(label->GetAlignment(), Axis::Horizontal);
    for (std::string_view text = label->Text(); !text.empty();) {
        const std::string_view line = text.substr(0, text.find('\n'));
        const std::size_t letters = CountCharacters(line);
        // The line feed has a quad too.
        const std::size_t count = std::min((letters + 1) * VerticesPerCharacter, vertices.size());
        const float fixedLetter = share * (static_cast<float>(letters) - 1);
        for (std::size_t i = 0; i < count; ++i)
            vertices[i].position.x += Spacing * (static_cast<float>(i / VerticesPerCharacter) - fixedLetter);
        vertices = vertices.subspan(count);
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
}
