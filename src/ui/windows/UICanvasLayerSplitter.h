#pragma once

#include "engine/scene/Component.h"

namespace VEXA::UI {

/// Marks a canvas inside a window that gets a sorting layer of its own, above the window's.
class UICanvasLayerSplitter final : public Engine::Component {
public:
    static void Describe(Engine::Type<UICanvasLayerSplitter>& type);
};

} // namespace VEXA::UI
