#pragma once

#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

class Graphic;

/// Turns what the pointers do into actions on the objects under them, in each frame's input phase. Every mouse
/// button and every finger presses and drags on its own. It comes into being with the first canvas.
class EventSystem final : public Service {
public:
    /// How far a pressed pointer moves, in canvas units, before that is a drag.
    static constexpr float DragThreshold = 8;

    EventSystem();

    /// The raycast targets at a point of the screen that no filter rules out, the topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    static Graphic* Raycast(Vector2 screenPoint);

    /// Hands the action to every enabled listener on the object, in their order. What one throws is logged.
    /// False when there is none.
    static bool Send(SceneObject& target, PointerAction action, const PointerEvent& event);

    /// `from` or its nearest ancestor that listens to the action.
    static SceneObject* FindListener(SceneObject* from, PointerAction action);

    static void Describe(Type<EventSystem>& type);

private:
    /// A pointer between its press and its release, and who hears of it.
    struct Press {
        PointerEvent event;
        Handle<SceneObject> pressed;
        Handle<SceneObject> clicked;
        Handle<SceneObject> dragged;
        float threshold = 0;
        bool isDragging = false;
    };

    void Run(FramePhase phase) override;
    void Begin(const PointerInput& input);
    void End(const PointerInput& input);
    static void Move(Press& press, Vector2 position);
    void Submit();

    std::vector<Press> m_presses;
    Handle<SceneObject> m_selected;
    PointerEvent m_selectedBy;
};

} // namespace Engine
