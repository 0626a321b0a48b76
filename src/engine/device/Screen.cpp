/*
 * Stores the picture's size and offers it to the type system.
 */
#include "engine/device/Screen.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Screen);

void Screen::Describe(Type<Screen>& type) {
    type.StaticProperty("width", &Screen::Width).StaticProperty("height", &Screen::Height);
}

void Screen::Resize(int width, int height) {
    // Aspect would divide by zero without this.
    Get().m_width = std::max(width, 1);
    Get().m_height = std::max(height, 1);
}

} // namespace Engine
