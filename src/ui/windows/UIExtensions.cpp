/*
 * Helpers without an object of their own, offered to scripts as static functions: they show and
 * hide objects, fill labels, query toggles and bind input callbacks. The bind functions work
 * alike: they get or add the component that hears the event, put the callback in it and let the
 * graphic receive raycasts.
 */
#include "ui/windows/UIExtensions.h"

#include "content/locale/LocaleManager.h"
#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/graphics/Material.h"
#include "ui/widgets/events/EventHandler.h"
#include "ui/widgets/events/Feedback.h"
#include "ui/windows/UIUtility.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIExtensions);

void UIExtensions::Describe(Type<UIExtensions>& type) {
    type.Static("ToggleRendering(go, on)", &ToggleRendering)
        .Static("IsRendering(go)", &IsRendering)
        .Static("SetGraphicRaycastTarget(target, value)", &SetGraphicRaycastTarget)
        .Static("ClickButton(button)", &ClickButton)
        .Static("SetString(label, hashKey, param)", &SetString)
        .Static("RectOverlaps(rectTrans1, rectTrans2)", &RectOverlaps)
        .Static("GetActiveToggles(group)", &GetActiveToggles)
        .Static("FirstActiveToggle(group)", &FirstActiveToggle)
        .Static("GetInstanceMaterial(graphic)", &GetInstanceMaterial)
        .Static("BindButtonEvent(target, callback)", &BindButtonEvent)
        .Static("BindBeginDragEvent(target, callback)", &BindEventHandler<BeginDragHandler>)
        .Static("BindDragEvent(target, callback)", &BindEventHandler<DragHandler>)
        .Static("BindEndDragEvent(target, callback)", &BindEventHandler<EndDragHandler>)
        .Static("BindPressEvent(target, callback)", &BindEventHandler<PointerDownHandler>)
        .Static("BindReleaseEvent(target, callback)", &BindEventHandler<PointerUpHandler>)
        .Static("BindClickEvent(target, callback)", &BindEventHandler<PointerClickHandler>)
        .Static("BindEventHandler(handler, target, callback)",
                [](const TypeInfo* handler, SceneObject* target, PointerCallback callback) {
                    BindEventHandler(*handler, target, std::move(callback));
                })
        .Static("BindKeyEvent(target, callback)", [](SceneObject*, const Action&) {
            // The name stays callable from scripts, but a call fails with a message that names the
            // replacement.
            throw Error("BindKeyEvent has no implementation; use a KeyboardButton");
        });
}

void UIExtensions::ToggleRendering(SceneObject* go, bool on) {
    if (!go) return;
    // Looks for a canvas on the object itself, not on its children or parents.
    if (auto* canvas = go->GetComponent<Canvas>()) canvas->SetEnabled(on);
    else go->SetActive(on);
}

bool UIExtensions::IsRendering(const SceneObject* go) {
    // `UIManager` asks this before it triggers a key responder: one at local z -1 is passed over,
    // one at 0 is not.
    return go && go->IsActive() && go->GetTransform().LocalPosition().z >= 0 && Canvas::Around(&go->GetTransform());
}

void UIExtensions::SetGraphicRaycastTarget(const SceneObject* target, bool value) {
    if (auto* graphic = target ? target->GetComponent<Graphic>() : nullptr) graphic->SetRaycastTarget(value);
}

void UIExtensions::ClickButton(SceneObject* button) {
    if (button) EventSystem::Send(*button, PointerAction::Submit, {});
}

void UIExtensions::SetString(TextGraphic& label, std::uint32_t hashKey, const ValueList& param) {
    using Locale::LocaleManager;
    const auto text = LocaleManager::Instance() ? LocaleManager::Instance()->GetString(hashKey) : std::nullopt;
    // An empty text counts as missing, so the label keeps what it showed before.
    if (!text || text->empty()) return;

    // These point into `param`, which outlives the call; the values are not copied here.
    std::vector<const Value*> arguments;
    for (const Value& value : param) arguments.push_back(&value);
    // Without arguments the text skips the formatter, so braces in it are shown as they stand.
    label.SetText(param.empty() ? *text : LocaleManager::FormatString(*text, {arguments.data(), arguments.size()}));
}

bool UIExtensions::RectOverlaps(const RectangleTransform& rectTrans1, const RectangleTransform& rectTrans2) {
    // Both bounds are taken in the same space, so the rectangles may hang under different parents.
    return Overlap(rectTrans1.BoundsIn(nullptr), rectTrans2.BoundsIn(nullptr));
}

std::vector<Toggle*> UIExtensions::GetActiveToggles(const ToggleGroup& group) {
    std::vector<Toggle*> active;
    // The result keeps the group's own order, which decides what `FirstActiveToggle` returns.
    // Handles whose toggle is gone are skipped.
    for (const Handle<Toggle> toggle : group.Toggles())
        if (toggle && toggle->IsOn()) active.push_back(toggle.Get());
    return active;
}

Toggle* UIExtensions::FirstActiveToggle(const ToggleGroup& group) {
    const std::vector<Toggle*> active = GetActiveToggles(group);
    return active.empty() ? nullptr : active.front();
}

Material& UIExtensions::GetInstanceMaterial(Graphic& graphic) {
    static const PropertyId InstanceMark("__INSTANCE");
    // The mark is a property set on the copy. The first call finds none, copies and marks; the
    // second finds it and returns that same material. Without the mark each call would make
    // another copy, and changes made to the earlier one would be lost from view.
    if (!graphic.GetMaterial().HasProperty(InstanceMark)) graphic.CopyMaterial().SetFloat(InstanceMark, 1);
    return graphic.GetMaterial();
}

void UIExtensions::BindButtonEvent(SceneObject* target, Action callback) {
    if (!target) return;
    // The closure outlives this call, so it holds the object by handle and has its own copy of the
    // callback.
    const Action onClick = [object = Handle<SceneObject>(target), callback] {
        PlayClickSound(*object);
        AfterTween(*object, "touch", callback);
    };
    // With an empty callback a null handler is passed instead of `onClick`, so the sound and the
    // tween are not bound either.
    UIUtility::SetEventHandler(target->GetOrAddComponent<Button>().onClick.Handlers().get(),
                               callback ? onClick : nullptr);
    SetGraphicRaycastTarget(target, true);
}

void UIExtensions::BindEventHandler(const TypeInfo& handler, SceneObject* target, PointerCallback callback) {
    // The cast below relies on this check. It comes before the test of the target, so a wrong
    // class throws even when there is no object.
    if (!Detail::IsA(handler, TypeOf<EventHandler>())) throw Error("{} is no EventHandler", handler.Name());
    if (!target) return;
    // A component holds one callback, so binding the same handler class again replaces it.
    // Different classes, such as drag and click, are separate components and do not displace each
    // other.
    static_cast<EventHandler&>(Utility::Extensions::GetOrAddComponent(*target, handler)).Callback = std::move(callback);
    SetGraphicRaycastTarget(target, true);
}

} // namespace VEXA::UI
