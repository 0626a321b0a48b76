#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

namespace Engine {

/// The size of the picture in pixels, whether or not anything is drawn. The origin is its lower left corner.
class Screen final : public Service {
public:
    /// Both are at least 1.
    static int Width() { return Get().m_width; }
    static int Height() { return Get().m_height; }

    static Vector2 Size() { return {Width(), Height()}; }
    static float Aspect() { return Size().x / Size().y; }

    /// For the window, and for tests.
    static void Resize(int width, int height);

    static void Describe(Type<Screen>& type);

private:
    static Screen& Get() { return Services::Use<Screen>(); }

    int m_width = 1;
    int m_height = 1;
};

} // namespace Engine
