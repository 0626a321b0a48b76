#pragma once

#include "engine/scene/Component.h"

// How a widget answers a touch, where its template provides for that.
namespace VEXA::UI {

/// Plays the key "Click" of the object's `AudioObject`.
void PlayClickSound(const Engine::SceneObject& object);

/// Restarts the object's `AuthoredTween` of that id and calls back at its end, in place of whatever waited for it.
/// Without such a tween it calls back at once.
void AfterTween(const Engine::SceneObject& object, std::string_view id, const Engine::Action& callback);

} // namespace VEXA::UI
