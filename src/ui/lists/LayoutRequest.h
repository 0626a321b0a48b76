#pragma once

namespace Engine {
class CanvasComponent;
}

namespace VEXA::UI {

/// Marks the layout of an active component for a rebuild. A layout that is being rebuilt takes no notice of marks,
/// so in the midst of one the mark is made a frame later.
void RequestLayoutRebuild(Engine::CanvasComponent& component);

} // namespace VEXA::UI
