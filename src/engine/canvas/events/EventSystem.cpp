/*
 * Works through the frame's pointer inputs in order. `Begin` looks up the listeners of a press
 * once, `Move` decides whether the press becomes a drag, and `End` closes it with `Up` and then
 * either `EndDrag` or `Click`. Targets are found by a raycast to the topmost graphic and a climb
 * from there to the nearest listener. They are kept as handles and tested before each action,
 * since the handler of an earlier one may have destroyed them.
 */
#include "engine/canvas/events/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/graphics/Camera.h"

#include <memory_resource>

namespace Engine {
namespace {

using enum PointerAction;

// Judges the component as it is at the moment of the call, so an earlier answer does not hold once
// a handler has run.
PointerListener* AsListener(Component& component, PointerAction action) {
    auto* listener = component.IsActiveAndEnabled() ? dynamic_cast<PointerListener*>(&component) : nullptr;
    return listener && listener->ListensTo(action) ? listener : nullptr;
}

// Asks the filters on the graphic's own object and on every ancestor; a single refusal is enough.
// A disabled filter has no say.
bool PassesFilters(const Graphic& graphic, Vector2 point, Camera* camera) {
    for (const Transform* level = &graphic.GetTransform(); level; level = level->Parent())
        for (const Component* component : level->GetSceneObject().Components()) {
            const auto* filter = component->IsEnabled() ? dynamic_cast<const RaycastFilter*>(component) : nullptr;
            if (filter && !filter->IsRaycastLocationValid(point, camera)) return false;
        }
    return true;
}

/// From the top down, until `visit` returns true.
template <class Visit>
void ForEachHit(Vector2 point, Visit visit) {
    CanvasSystem::VisitFrontToBack([&](Graphic& graphic, Camera& camera) {
        return graphic.IsRaycastTarget() && graphic.Rectangle().ContainsScreenPoint(point, &camera) &&
               PassesFilters(graphic, point, &camera) && visit(graphic);
    });
}

bool ShowsSelection(const SceneObject* object) {
    if (object)
        for (Component* component : object->Components())
            if (const PointerListener* listener = AsListener(*component, PointerAction::Submit))
                if (listener->ShowsSelection()) return true;
    return false;
}

SceneObject* ObjectAt(Vector2 point) {
    const Graphic* graphic = EventSystem::Raycast(point);
    return graphic ? &graphic->GetSceneObject() : nullptr;
}

// Without a graphic, `hit` and `camera` stay empty, and the climb for a listener then finds none.
PointerEvent EventFor(const PointerInput& input, const Graphic* graphic) {
    PointerEvent event{input.pointer, input.button, input.position, input.position, {}, input.wheel};
    if (!graphic) return event;
    event.hit = graphic->GetSceneObject();
    event.camera = graphic->GetCanvas()->GetCamera();
    return event;
}

void SendIfThere(Handle<SceneObject> target, PointerAction action, const PointerEvent& event) {
    if (target) EventSystem::Send(*target, action, event);
}

void TurnWheel(const PointerInput& input) {
    const PointerEvent event = EventFor(input, EventSystem::Raycast(input.position));
    SendIfThere(EventSystem::FindListener(event.hit.Get(), Wheel), Wheel, event);
}

} // namespace

ENGINE_REGISTER(EventSystem);

void EventSystem::Describe(Type<EventSystem>& type) {
    type.Static("RaycastAll(screenPoint)", &EventSystem::RaycastAll)
        .Static("Raycast(screenPoint)", &EventSystem::Raycast)
        .Static("Send(target, action, event)", &EventSystem::Send)
        .Static("FindListener(from, action)", &EventSystem::FindListener);
}

EventSystem::EventSystem() {
    Services::Use<Input>(); // the older service runs first
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    // The comma yields false after the push, so the walk goes on to the graphics below; `Raycast`
    // yields true and stops at the first.
    ForEachHit(screenPoint, [&](Graphic& graphic) { return hits.push_back(&graphic), false; });
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    Graphic* hit = nullptr;
    ForEachHit(screenPoint, [&](Graphic& graphic) { return hit = &graphic, true; });
    return hit;
}

bool EventSystem::Send(SceneObject& target, PointerAction action, const PointerEvent& event) {
    // A listener may add or destroy others. Ids are kept on the stack, so that a drag does not allocate.
    std::array<std::byte, 256> room;
    // Takes its memory from `room` first and from the heap only when that is used up. It is
    // declared before the vector because it has to outlive it.
    std::pmr::monotonic_buffer_resource memory(room.data(), room.size());
    std::pmr::vector<Handle<Component>> listeners(&memory);
    for (Component* component : target.Components())
        if (AsListener(*component, action)) listeners.emplace_back(component);

    // Each listener is tested again, as one before it may have destroyed or disabled it. The
    // result still counts those found at the start, even if none of them is reached.
    for (const Handle<Component> component : listeners)
        if (PointerListener* listener = component ? AsListener(*component, action) : nullptr)
            Contained([&] { listener->OnPointer(action, event); });
    return !listeners.empty();
}

SceneObject* EventSystem::FindListener(SceneObject* from, PointerAction action) {
    for (const Transform* level = from ? &from->GetTransform() : nullptr; level; level = level->Parent())
        for (Component* component : level->GetSceneObject().Components())
            if (AsListener(*component, action)) return &level->GetSceneObject();
    return nullptr;
}

void EventSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    for (const PointerInput& input : Input::PointerInputs()) {
        using Kind = PointerInput::Kind;
        // The release moves the press first, so a jump between press and release still counts as a
        // drag. With a threshold of 8 pixels, a press at x = 100 and a release at x = 120 give
        // `BeginDrag`, `Drag`, `Up` and `EndDrag`, but no `Click`. All pressed buttons of the
        // pointer move together.
        for (Press& press : m_presses)
            if (press.event.pointer == input.pointer && input.kind != Kind::Down) Move(press, input.position);
        // A press also ends an earlier one whose release was lost.
        if (input.kind == Kind::Up || input.kind == Kind::Down) End(input);
        if (input.kind == Kind::Down) Begin(input);
        if (input.kind == Kind::Wheel) TurnWheel(input);
    }
    if (Input::WasPressed(Key::Enter)) Submit();
}

void EventSystem::Begin(const PointerInput& input) {
    const Graphic* graphic = Raycast(input.position);
    // Cleared before the test for a hit, so that a press on empty space also ends the selection.
    m_selected = nullptr;
    if (!graphic) return;

    Press press{EventFor(input, graphic)};
    SceneObject* hit = press.event.hit.Get();
    press.clicked = FindListener(hit, Click);
    press.dragged = FindListener(hit, Drag);
    press.pressed = FindListener(hit, Down);
    // An object that listens only to `Up` still hears of the release; the `Down` sent to it finds
    // no listener.
    if (!press.pressed) press.pressed = FindListener(hit, Up);
    // Turns canvas units into pixels, in which positions are measured: at 2 pixels per unit, the 8
    // units become 16 pixels.
    press.threshold = DragThreshold * graphic->GetCanvas()->PixelsPerUnit();
    // A click selects for the keyboard only what shows it: an invisible selection would take the enter key later.
    if (SceneObject* submitted = FindListener(hit, PointerAction::Submit); ShowsSelection(submitted))
        m_selected = submitted;
    m_selectedBy = press.event;
    m_presses.push_back(press);

    SendIfThere(press.pressed, Down, press.event);
    SendIfThere(press.dragged, PrepareDrag, press.event);
}

void EventSystem::End(const PointerInput& input) {
    const auto found = std::ranges::find_if(m_presses, [&](const Press& press) {
        return press.event.pointer == input.pointer && press.event.button == input.button;
    });
    if (found == m_presses.end()) return;
    // A copy, because the erase below invalidates `found`.
    Press press = *found;
    m_presses.erase(found);

    // `Move` has kept the position up to date even without a drag, so this is the object under the
    // release. For a press whose release was lost it is the last known place.
    press.event.hit = ObjectAt(press.event.position);
    // Settled before `Up` is sent, whose handlers may move or cover the object. A press that is
    // ended by a new `Down` never clicks.
    const bool isClick =
        input.kind == PointerInput::Kind::Up && press.clicked == FindListener(press.event.hit.Get(), Click);
    SendIfThere(press.pressed, Up, press.event);
    if (press.isDragging) SendIfThere(press.dragged, EndDrag, press.event);
    else if (isClick) SendIfThere(press.clicked, Click, press.event);
}

void EventSystem::Move(Press& press, Vector2 position) {
    PointerEvent& event = press.event;
    // The position is stored before the early returns because `End` relies on it.
    const Vector2 previous = std::exchange(event.position, position);
    if (!press.dragged || position == previous) return;
    if (!press.isDragging && glm::distance(position, event.pressPosition) < press.threshold) return;

    // The first delta reaches back to the press, so that the way to the threshold is not lost.
    // With a threshold of 8, a press at x = 100 that moves to 105, 110 and 112 sends nothing, then
    // 10, then 2.
    event.delta = position - (press.isDragging ? previous : event.pressPosition);
    event.hit = ObjectAt(position);
    if (!std::exchange(press.isDragging, true)) {
        SendIfThere(press.dragged, BeginDrag, event);
        // Emptying `pressed` keeps `End` from sending a second `Up`. An object that is both
        // pressed and dragged gets its `Up` at the release instead.
        if (press.pressed != press.dragged) SendIfThere(std::exchange(press.pressed, nullptr), Up, event);
    }
    SendIfThere(press.dragged, Drag, event);
}

void EventSystem::Submit() {
    // The key must not reach what a dialog has covered since.
    if (m_selected && m_selected == FindListener(ObjectAt(m_selectedBy.position), PointerAction::Submit))
        Send(*m_selected, PointerAction::Submit, m_selectedBy);
}

} // namespace Engine
