#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A tween that is set up in a template and found by its id, such as the "press" of a button.
class AuthoredTween final : public Component {
public:
    /// The object's first one of that id, or none.
    static AuthoredTween* Find(const SceneObject& object, std::string_view id);

    /// The tween, made now and paused if there is none or it has been killed. It is kept after completion.
    /// Throws when the fields name nothing that can be tweened.
    const std::shared_ptr<Tween>& GetTween();

    void Restart() { GetTween()->Restart(); }

    static void Describe(Type<AuthoredTween>& type);

    std::string id;

    /// None means the object's own transform.
    Handle<Object> target;
    std::string property = "localScale";

    /// Without `from`, every play starts at the value that the first one found.
    Value from;
    Value to;
    bool relative = false;

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool unscaled = false;
    bool playOnEnable = false;

    Event<> completed;

private:
    void OnEnable() override;
    void OnDestroy() override;
    void RaiseCompleted() { completed.Raise(); }

    std::shared_ptr<Tween> m_tween;
};

} // namespace Engine
