#pragma once

namespace Engine {

enum class DisplayMode {
    None,      ///< the screen has a size and nothing is drawn: for tools, and tests that look at no pixels
    Offscreen, ///< the same pixels as in a window, with no display needed
    Window,
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::None;
    int width = 1280;
    int height = 720;
};

} // namespace Engine
