/*
 * Sets up a plain scene measured in screen pixels, draws it and hands back the picture, so that
 * tests can look for colours at places they know.
 */
#include "support/GraphicsTest.h"

#include "engine/base/Error.h"
#include "engine/device/Screen.h"

#include <GLES3/gl3.h>

namespace Test {

using namespace Engine;

void GraphicsTest::TearDown() {
    // Asked before the base class stops the engine, since `glGetError` needs a current context.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EngineTest::TearDown();
}

Camera& GraphicsTest::AddCamera(Color background) {
    SceneObject& object = SceneObject::Create("Camera");
    object.SetTag(std::string(Camera::MainTag));
    object.GetTransform().SetPosition({Screen::Size() / 2.0f, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the height: on a screen of 64 by 48 the camera stands at (32, 24) and sees 24 units up
    // and down, so y runs from 0 to 48.
    camera.orthographicSize = Screen::Size().y / 2;
    camera.backgroundColor = background;
    return camera;
}

SpriteRenderer& GraphicsTest::AddBox(Rect area, Color color, Material* material) {
    SceneObject& object = SceneObject::Create("Box");
    object.GetTransform().SetPosition({area.Center(), 0});
    object.GetTransform().SetLocalScale({area.Size(), 1});
    auto& box = object.AddComponent<SpriteRenderer>();
    // One unit large and centred on its pivot, so the object's scale alone gives the box its size.
    box.sprite = Create<Sprite>(Texture::White(), Rect{0, 0, 1, 1}, Vector2(0.5f), 1.0f);
    box.color = color;
    if (material) box.SetSharedMaterial(material);
    return box;
}

Material& GraphicsTest::MakeMaterial(std::string_view shaderName) {
    Shader* shader = Shader::Find(shaderName);
    if (!shader) throw Error("there is no shader '{}'", shaderName);
    return Create<Material>(*shader);
}

Bitmap GraphicsTest::DrawFrame() {
    Frames();
    return Graphics::CaptureScreen();
}

} // namespace Test
