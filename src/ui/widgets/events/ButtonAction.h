#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class AuthoredTween;
}

/// Tells a short press from a long one: Press, Release, Click; or Press, Hold, Release, HoldRelease.
/// It restarts the object's tweens "press" and "release".
class ButtonAction final : public Engine::Component, public Engine::PointerListener {
public:
    enum class KeyAction { Press, Release, Click, Hold, HoldRelease };

    void OnPointerDown();
    void OnPointerUp();

    /// Both end a press that is under way: as if it were let go, and without any action.
    void Release();
    void Reset();

    bool ListensTo(Engine::PointerAction action) const override;
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<ButtonAction>& type);

    Engine::Event<KeyAction> onTrigger;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { onTrigger.Clear(); }
    void SetOnTrigger(const Engine::Value& listeners);
    bool HasPassedThreshold() const;

    float m_holdTreshold = 0.5f;
    bool m_enterHolding = false;
    double m_downTime = 0;
    bool m_isDown = false;
    Engine::Handle<Engine::AuthoredTween> m_pressTween;
    Engine::Handle<Engine::AuthoredTween> m_releaseTween;
};
