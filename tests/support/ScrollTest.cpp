/*
 * Gives each test a canvas and a Lua environment, and puts a scroll view on the canvas whenever
 * `NewView` is called.
 */
#include "support/ScrollTest.h"

#include "engine/canvas/graphics/Image.h"

namespace Test {

using namespace Engine;

void ScrollTest::SetUp() {
    EngineTest::SetUp();
    canvas = &NewCanvas();
    lua.emplace();
}

void ScrollTest::TearDown() {
    // The view goes before the environment, as script functions still held by its components would
    // make `Dispose` fail.
    if (view) view->GetSceneObject().DestroyNow();
    EXPECT_TRUE(lua->Dispose()) << "a destroyed component still holds a script function";
    EngineTest::TearDown();
}

void ScrollTest::NewView(Axis axis) {
    if (view) view->GetSceneObject().DestroyNow();
    view = Place<Image>(*canvas, {150, 150, 300, 300}, "View").GetSceneObject().AddComponent<ScrollView>();
    content = NewRectangle("Content", &view->GetTransform(), {300, 300});
    // Anchors and pivot share the top left corner, so position zero puts the content's corner on
    // the view's.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    view->SetContent(content.Get());
    view->ScrollOnly(axis);
    // Set anew for each view, or scripts would keep the destroyed one.
    lua->Global().Set("view", view);
    lua->Global().Set("content", content);
}

Value ScrollTest::Lua(std::string_view code) {
    const ValueList results = lua->DoString(code);
    return results.empty() ? Value() : results.front();
}

std::vector<RectangleTransform*> ScrollTest::Shown() const {
    std::vector<RectangleTransform*> shown;
    for (Transform* child : content->Children())
        if (child->IsOnActiveObject()) shown.push_back(RectangleTransform::From(child));
    return shown;
}

} // namespace Test
