#pragma once

#include "engine/graphics/drawing/Graphics.h"
#include "support/ClientTest.h"
#include "support/Pixels.h"
#include "support/common/Drawing.h"

namespace Test {

/// The client in a fight scene with a little content of every kind. One unit of the world is 20 pixels, and 160 units
/// of a window; the origin is at the centre of the screen.
///
/// Scripts find `camera`, `near(a, b)`, `V(x, y, z)`, and `spawn()`, which gives an actor and its view. An actor is a
/// square of one unit: red on the left and green on the right, or in palette 1 blue and yellow.
class FightTest : public ClientTest {
protected:
    static constexpr int CenterX = 80;
    static constexpr int CenterY = 45;

    FightTest();

    /// Boots, and enters the scene. The first really draws.
    void EnterAndDraw();
    void Enter();

    Engine::Bitmap DrawFrame();

private:
    void AuthorActor();
    void AuthorOverhead();
};

} // namespace Test
