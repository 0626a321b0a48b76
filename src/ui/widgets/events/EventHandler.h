#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace VEXA::UI {

/// Hands one kind of pointer action to a script; `UIExtensions` attaches the six kinds below.
class EventHandler : public Engine::Component, public Engine::PointerListener {
public:
    bool ListensTo(Engine::PointerAction action) const override;
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<EventHandler>& type);

    Engine::Callable<void(const Engine::PointerEvent&)> Callback;

    /// When not empty, the action also goes to every object under the pointer whose `EventCaptor` has this tag, but
    /// for the one that was hit; so also to this handler's own object when it lies below the hit one. From there it
    /// goes no further.
    std::string PassEventTag;

protected:
    /// If the object has an `AuthoredTween` of the id `preAnimation`, that plays first.
    explicit EventHandler(Engine::PointerAction action, std::string_view preAnimation = {})
        : m_action(action), m_preAnimation(preAnimation) {}

private:
    void OnDestroy() override { Callback = nullptr; }
    void HandleEvent(const Engine::PointerEvent& event);
    void PassEvent(Engine::PointerEvent event) const;

    Engine::PointerAction m_action;
    std::string_view m_preAnimation;
};

struct BeginDragHandler final : EventHandler {
    BeginDragHandler() : EventHandler(Engine::PointerAction::BeginDrag) {}
};

struct DragHandler final : EventHandler {
    DragHandler() : EventHandler(Engine::PointerAction::Drag) {}
};

struct EndDragHandler final : EventHandler {
    EndDragHandler() : EventHandler(Engine::PointerAction::EndDrag) {}
};

struct PointerClickHandler final : EventHandler {
    PointerClickHandler() : EventHandler(Engine::PointerAction::Click) {}
};

struct PointerDownHandler final : EventHandler {
    PointerDownHandler() : EventHandler(Engine::PointerAction::Down, "press") {}
};

struct PointerUpHandler final : EventHandler {
    PointerUpHandler() : EventHandler(Engine::PointerAction::Up, "release") {}
};

/// Lets its object receive the actions that handlers above it pass on under this tag.
class EventCaptor final : public Engine::Component {
public:
    static void Describe(Engine::Type<EventCaptor>& type);

    std::string PassEventTag;
};

} // namespace VEXA::UI
