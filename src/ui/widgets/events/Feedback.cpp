/*
 * Small helpers for a widget's answer to a touch: one plays a sound, the other puts off an action
 * until a tween ends.
 */
#include "ui/widgets/events/Feedback.h"

#include "engine/animation/AuthoredTween.h"
#include "render/sound/AudioObject.h"
#include "ui/windows/UIUtility.h"

namespace VEXA::UI {

using namespace Engine;

void PlayClickSound(const SceneObject& object) {
    if (auto* audio = object.GetComponent<AudioObject>()) audio->PlaySound("Click");
}

void AfterTween(const SceneObject& object, std::string_view id, const Action& callback) {
    AuthoredTween* tween = AuthoredTween::Find(object, id);
    if (!tween) return callback();
    // Set before the restart, so the callback is already in place when the tween completes.
    UIUtility::SetEventHandler(tween->completed.Handlers().get(), callback);
    tween->Restart();
}

} // namespace VEXA::UI
