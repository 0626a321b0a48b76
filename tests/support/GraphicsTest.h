#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/common/Drawing.h"

namespace Test {

/// A test whose engine really draws, with the client's pipeline and shaders, on a small screen. Any other fixture
/// draws after `EnableDrawing`. What the helpers make lasts until the engine stops.
class GraphicsTest : public EngineTest {
protected:
    static constexpr int ScreenWidth = 64;
    static constexpr int ScreenHeight = 48;

    GraphicsTest() { EnableDrawing(*this, ScreenWidth, ScreenHeight); }

    /// A call that the device has refused fails the test.
    void TearDown() override;

    /// The main camera: orthographic, at z = -10, and so placed that the world's x and y are the screen's pixels.
    static Engine::Camera& AddCamera(Engine::Color background = Colors::Black);

    /// A plain sprite that covers `area`, with the default material unless one is given.
    static Engine::SpriteRenderer& AddBox(Engine::Rect area, Engine::Color color, Engine::Material* material = nullptr);

    static Engine::Material& MakeMaterial(std::string_view shaderName);

    /// Runs a frame, and gives its picture.
    Engine::Bitmap DrawFrame();
};

} // namespace Test
