#pragma once

#include "fight/actor/ActorAnimationClip.h"

/// The inactive copies of clip templates in which the body's and the weapon's views keep their animations.
/// Each copy holds on to the bundle of its template, and so to its meshes and textures.
namespace VEXA::GamePlay::ClipObjects {

/// None when the template does not load.
Engine::SceneObject* Load(std::string_view path);

/// It has the template's name, followed by the animation's if it has a duration of its own.
Engine::SceneObject& Copy(const Engine::SceneObject& animObj, std::string_view animationName, float animateDuration);

/// Puts the copy away and gives its clip. A copy that has none is logged and destroyed.
ActorAnimationClip* Park(Engine::SceneObject& copy, Engine::Transform& parent, float animateDuration);

} // namespace VEXA::GamePlay::ClipObjects
