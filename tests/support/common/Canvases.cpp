/*
 * Makes the fonts, canvases and rectangles that interface tests build on.
 */
#include "support/common/Canvases.h"

#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "engine/graphics/Camera.h"

namespace Test {

using namespace Engine;

void AuthorFont(const EngineRig& rig, bool withChinese) {
    const auto sampleFile = [](std::string_view path) { return Files::Read(SourcePath("sample/game") / path); };
    constexpr auto Latin = "Resources/Fonts/Default.font.json";
    constexpr auto Chinese = "Resources/Fonts/Chinese.font.json";
    // Keeps just the `$file` entry of the sample's font and drops its other fields, since the
    // Chinese font is not authored on this path.
    if (!withChinese)
        return rig.Author(
            Latin, fmt::format(R"({{"$file": "{}"}})", Documents::FromJson(sampleFile(Latin))["$file"].AsText()));
    for (const char* path : {Latin, Chinese}) rig.Author(path, sampleFile(path));
}

Canvas& NewCanvas() {
    Camera& camera = SceneObject::Create("Canvas camera").AddComponent<Camera>();
    camera.orthographic = true;
    return SceneObject::Create("Canvas").AddComponent<Canvas>([&](Canvas& canvas) {
        canvas.SetCamera(&camera);
        // Without scaling, units stay pixels whatever the screen's size.
        canvas.SetScaling(Canvas::Scaling::None, {});
    });
}

RectangleTransform& NewRectangle(std::string name, Transform* parent, Vector2 size, Vector2 position) {
    auto& rectangle = RectangleTransform::Of(SceneObject::Create(std::move(name), parent));
    // The size delta equals the size only while the anchors coincide. `Place` moves the anchors
    // afterwards and then sets both offsets, which replace this size and position.
    rectangle.SetSizeDelta(size);
    rectangle.SetAnchoredPosition(position);
    return rectangle;
}

} // namespace Test
