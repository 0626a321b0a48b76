/*
 * A marker without behaviour; `UIManager` searches windows for it and layers the canvas beside it.
 */
#include "ui/windows/UICanvasLayerSplitter.h"

#include "engine/base/types/Type.h"

namespace VEXA::UI {

ENGINE_REGISTER(UICanvasLayerSplitter);

void UICanvasLayerSplitter::Describe(Engine::Type<UICanvasLayerSplitter>& type) {
    type.Base<Component>();
}

} // namespace VEXA::UI
