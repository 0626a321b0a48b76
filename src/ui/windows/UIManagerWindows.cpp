/*
 * Moves windows between three parent transforms: a normal stack whose last child is on top, an
 * overlay root kept in sorting order, and a cache for closed windows. Acquiring takes a window
 * from the cache, the stage or a new template, and passes it through Open, which brings it on
 * stage and initialises it. Recycling plays the closing animation, then UninitWindow puts the
 * window back at an earlier place in the stack or into the cache; destroying runs that same
 * closing path first. A window counts as on stage purely by its parent, while Recycling,
 * m_openings and m_isDoomed on the window keep nested requests from closing it twice.
 */
#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Log.h"
#include "engine/canvas/RectangleTransform.h"
#include "proto/schemas/xlsx.pb.h"
#include "ui/windows/UIExtensions.h"
#include "ui/windows/UIManager.h"

// Whatever reaches a script may close, reopen or destroy any window, which is why each step here asks again whether
// its window is still on stage.

namespace VEXA::UI {
namespace {

using namespace Engine;
using Debug::LogTool;
using Utility::RuntimeUtilitly;
using VEXA::Asset::AssetManager;

constexpr std::string_view WindowFolder = "UI/Prefab/Window/";
// A placeholder is a plain object without a UIWindow that keeps a reopened window's former place
// in the normal stack. For window "Shop" it is named "Shop_shadow".
constexpr std::string_view PlaceholderSuffix = "_shadow";

/// Far more than any stack is deep. It ends a navigation whose scripts open a window for each one popped.
constexpr int MostNavigationSteps = 256;

// A window's template lies in a folder of its own name: "Shop" gives "Shop/Shop", which
// TemplatePathOf turns into "UI/Prefab/Window/Shop/Shop".
std::string WidgetPathOf(std::string_view winName) {
    return fmt::format("{0}/{0}", winName);
}

std::string TemplatePathOf(std::string_view widgetPath) {
    return fmt::format("{}{}", WindowFolder, widgetPath);
}

/// None for a placeholder, and for a window that is being destroyed.
UIWindow* WindowOf(const Transform& child) {
    return child.GetSceneObject().IsBeingDestroyed() ? nullptr : child.GetComponent<UIWindow>();
}

// The result is a snapshot in sibling order, so a caller can reparent or destroy windows while it
// loops without disturbing the iteration.
std::vector<UIWindow*> WindowsIn(const Transform& root) {
    std::vector<UIWindow*> windows;
    for (const Transform* child : root.Children())
        if (UIWindow* window = WindowOf(*child)) windows.push_back(window);
    return windows;
}

UIWindow* WindowNamed(const Transform& root, std::string_view name) {
    for (const Transform* child : root.Children())
        if (UIWindow* window = child->Name() == name ? WindowOf(*child) : nullptr) return window;
    return nullptr;
}

/// Its siblings on one side, the nearest first.
std::vector<UIWindow*> WindowsBeside(const UIWindow& window, int step) {
    // The window must have a parent, as it is dereferenced without a check.
    const Transform& root = *window.GetTransform().Parent();
    std::vector<UIWindow*> windows;
    // From index 2 among five children, a step of 1 visits 3 and 4, and a step of -1 visits 1 and
    // 0.
    for (int i = window.GetTransform().SiblingIndex() + step; i >= 0 && i < root.ChildCount(); i += step)
        if (UIWindow* other = WindowOf(root.GetChild(i))) windows.push_back(other);
    return windows;
}

std::vector<UIWindow*> WindowsAbove(const UIWindow& window) {
    return WindowsBeside(window, 1);
}

std::vector<UIWindow*> WindowsBelow(const UIWindow& window) {
    return WindowsBeside(window, -1);
}

// Zero means the normal stack; any other order, negative ones included, makes the window an
// overlay.
bool IsOverlay(UIWindow& window) {
    return window.Config()->sortingorder() != 0;
}

bool IsFullScreen(UIWindow* window) {
    return window->Config()->fullscreen();
}

/// For a script function that may navigate, and so pop its own window, which would call it again without end.
template <class Call>
void UnlessUnderWay(bool& isUnderWay, Call call) {
    if (std::exchange(isUnderWay, true)) return;
    call();
    isUnderWay = false;
}

} // namespace

SceneObject* UIManager::CreateWindow(std::string_view winName) {
    return CreateWidget(WidgetPathOf(winName));
}

SceneObject* UIManager::CreateWidget(std::string_view widgetPath) {
    return AssetManager::Instance()->InstantiateTemplate(TemplatePathOf(widgetPath));
}

Task<Handle<SceneObject>> UIManager::CreateWindowAsync(std::string_view winName, CreateCallback callback) {
    return CreateWidgetAsync(WidgetPathOf(winName), std::move(callback));
}

Task<Handle<SceneObject>> UIManager::CreateWidgetAsync(std::string_view widgetPath, CreateCallback callback) {
    return AssetManager::Instance()->InstantiateTemplateAsync(TemplatePathOf(widgetPath), this, std::move(callback));
}

// The three sources differ in the function that brings the window on stage: a cached window is
// only attached, a shown one is moved to the top, and a new one is attached and set up. The result
// is null for an empty name, after teardown, when no window can be made, or when its scripts have
// removed it during opening.
UIWindow* UIManager::AcquireWindow(const std::string& winName, const AcquireWindowCallback& callback) {
    if (winName.empty() || m_isTornDown) return nullptr;
    if (UIWindow* cached = WindowNamed(*m_windowCache, winName))
        return Open(*cached, &UIManager::AttachWindow, callback);
    if (UIWindow* shown = FindWindow(winName)) return Open(*shown, &UIManager::AcquireWindowFromStage, callback);

    const Handle<SceneObject> object = CreateWindow(winName);
    if (!object) return nullptr;
    // FindWindow, the cache lookup and the placeholders all go by the object's name, so the
    // instance has to bear the window's name before it is opened.
    object->SetName(winName);
    if (auto* window = object->GetComponent<UIWindow>()) return Open(*window, &UIManager::OnWindowCreated, callback);
    LogTool::LogError("UI", "The template of window [{}] has no UIWindow", winName);
    object->DestroyNow();
    return nullptr;
}

Task<Handle<UIWindow>> UIManager::AcquireWindowAsync(std::string winName, AcquireWindowCallback callback) {
    // A window that is on stage or in the cache needs no template, so it goes straight to
    // AcquireWindow, and so does an empty name, which is refused there.
    if (!winName.empty() && !FindWindow(winName, true)) {
        // While a load for this name is pending, a further request gets null at once and its
        // callback is not called.
        if (!m_pendingAsyncWindows.insert(winName).second) co_return nullptr;

        // Only the template is awaited, so a window that someone opens meanwhile is found rather than made twice.
        const auto load = AssetManager::Instance()->LoadAssetAsync<SceneObject>(TemplatePathOf(WidgetPathOf(winName)));
        load.OnDone([self = Handle<UIManager>(this), winName] {
            if (self) self->m_pendingAsyncWindows.erase(winName);
        });
        // The manager may have been destroyed during the wait, so this is asked before
        // AcquireWindow touches its members.
        if (!co_await load || !IsAlive()) co_return nullptr;
    }
    co_return AcquireWindow(winName, callback);
}

// While m_openings is above zero, RecycleWindow only stores its request in m_waitingRecycle, so a
// window is not torn down in the middle of its own initialisation. It is a counter because a
// script may open the same window again from within the opening.
UIWindow* UIManager::Open(UIWindow& window, void (UIManager::*bringOnStage)(UIWindow&),
                          const AcquireWindowCallback& callback) {
    ++window.m_openings;
    Contained([&] {
        (this->*bringOnStage)(window);
        if (IsOnStage(window)) InitWindow(window);
    });
    --window.m_openings;
    if (!IsOnStage(window)) return nullptr;

    window.OnAcquire();
    // Taken out before the callback runs, so that an opening nested in the callback cannot run the
    // same request a second time.
    const Action recycle = std::exchange(window.m_waitingRecycle, nullptr);
    // A failing callback is logged here, so the waiting recycle below still runs.
    try {
        if (callback) callback(&window);
    } catch (const std::exception& failure) {
        LogTool::LogError("UI", failure);
    }
    if (recycle) recycle();
    return window.IsAlive() ? &window : nullptr;
}

// Reopens a window that is already shown. Its context is saved here and loaded again in
// ReturnToPlaceholder, once this opening has been closed.
void UIManager::AcquireWindowFromStage(UIWindow& window) {
    window.Recycling = false;
    window.SaveContext();
    if (!IsOnStage(window)) return;
    // An overlay needs no placeholder, since its place follows from its sorting order. For a
    // normal stack of A, B, C, reopening A leaves A_shadow, B, C, A.
    if (!IsOverlay(window)) {
        const std::string name = window.Name() + std::string(PlaceholderSuffix);
        Transform& placeholder = SceneObject::Create(name, m_windowNormal.Get()).GetTransform();
        placeholder.SetSiblingIndex(window.GetTransform().SiblingIndex());
        window.GetTransform().SetAsLastSibling();
    }
    UpdateCanvasSortingLayer();
}

// Setup is called only on this path, so a window that comes back from the cache does not run it
// again.
void UIManager::OnWindowCreated(UIWindow& window) {
    AttachWindow(window);
    if (window.IsAlive()) window.Setup();
}

void UIManager::AttachWindow(UIWindow& window) {
    RuntimeUtilitly::SetParent(window.GetTransform(), (IsOverlay(window) ? m_windowOverlay : m_windowNormal).Get());
    if (!IsOnStage(window)) return;
    RectangleTransform::Of(window.GetSceneObject()).FillParent();
    SortWindow(window);

    // The layers come last, as the canvases of a `DynamicPrefab` are only there while the window is active.
    window.GetSceneObject().SetActive(true);
    UpdateCanvasSortingLayer();
}

// Inserts the window before the first overlay with a higher order. Among orders 10, 20 and 30, a
// new 20 lands between the old 20 and the 30, so of equals the newest is on top. The window is in
// the list itself but never matches, as its order is not higher than its own.
void UIManager::SortWindow(UIWindow& window) {
    if (!IsOverlay(window)) return;
    const std::vector<UIWindow*> overlays = WindowsIn(*m_windowOverlay);
    const auto next = std::ranges::find_if(
        overlays, [&](UIWindow* other) { return other->Config()->sortingorder() > window.Config()->sortingorder(); });
    if (next != overlays.end()) window.GetTransform().SetSiblingIndex((*next)->GetTransform().SiblingIndex());
}

void UIManager::InitWindow(UIWindow& window) {
    // Each step asks for the stage again, so once a script has removed the window the remaining
    // steps are skipped.
    const auto step = [&](auto work) {
        if (IsOnStage(window)) Contained(work);
    };
    step([&] { UpdateWindowRendering(window, true); });
    // A window reopened from beneath a full-screen one may still have its rendering switched off.
    step([&] { UIExtensions::ToggleRendering(&window.GetSceneObject(), true); });
    step([&] { window.Focus(true); });
    if (window.Config()->statusbarstyle() > 0) step([&] { LendStatusBar(window); });
    step([&] { window.PlayAnimation("Open", nullptr); });
    step([&] { window.Init(); });
    step([&] { TriggerEvent("UI/WindowInited", &window); });
    // Overlays are left out because TopWindow looks only at the normal stack.
    if (!IsOverlay(window)) step([&] { PublishTopWindow(); });
}

// Only a full-screen window at the top of the normal stack affects those below: opening it hides
// them, closing it shows them again.
void UIManager::UpdateWindowRendering(UIWindow& window, bool visible) {
    if (!IsFullScreen(&window) || IsOverlay(window) || !WindowsAbove(window).empty()) return;
    for (UIWindow* below : WindowsBelow(window)) {
        if (!IsOnStage(*below)) continue;
        UIExtensions::ToggleRendering(&below->GetSceneObject(), !visible);
        below->Focus(!visible);
        // Stops after the nearest full-screen window, which accounts for everything beneath it.
        // With A, B, C, D from the bottom and B and D full-screen, opening D hides C and B and
        // leaves A as B had set it.
        if (IsFullScreen(below)) break;
    }
}

// Takes any component on the window's object. A window that is already closing or not on stage is
// ignored, so repeated requests do no harm.
void UIManager::RecycleWindow(Component* component, bool immediate, bool changeLevel) {
    UIWindow* window = component && component->IsAlive() ? component->GetComponent<UIWindow>() : nullptr;
    if (!window || window->Recycling || !IsOnStage(*window)) return;
    if (window->m_openings > 0) {
        // A later request during the same opening replaces the earlier one.
        window->m_waitingRecycle = [=, this] { RecycleWindow(window, immediate, changeLevel); };
        return;
    }

    // Set before OnRecycle, so that a recycle requested from there returns at the check above.
    window->Recycling = true;
    window->OnRecycle(changeLevel);
    // The windows beneath are shown before the closing animation starts, so that they are visible
    // behind it.
    UpdateWindowRendering(*window, false);
    if (immediate || !IsOnStage(*window)) return UninitWindow(*window);
    // UninitWindow waits for the animation to report back. The handle is kept so that PopWindow
    // can cut the animation short.
    window->m_closing = window->PlayAnimation("Close", [self = Handle<UIManager>(this), window] {
        if (self) self->UninitWindow(*window);
    });
}

void UIManager::RecycleWindow(std::string_view winName) {
    if (winName.empty()) return;
    if (UIWindow* window = FindWindow(winName)) return RecycleWindow(window);
    LogTool::LogError("UI", "Failed to recycle window [{}] since it's not on stage.", winName);
}

// Remaining references mean that the window was open before this opening, so it goes back there
// instead of into the cache.
void UIManager::UninitWindow(UIWindow& window) {
    if (!IsOnStage(window)) return;
    if (window.ReferenceCount > 0) ReturnToPlaceholder(window);
    else MoveToCache(window);
    if (!IsOverlay(window)) PublishTopWindow();
}

// An overlay has no placeholder, so it stays where it is and only gets its earlier context back.
void UIManager::ReturnToPlaceholder(UIWindow& window) {
    // The topmost placeholder belongs to the latest reopening. From A_shadow, B, A_shadow, C, A,
    // closing A gives A_shadow, B, A, C.
    if (Transform* placeholder = LatestPlaceholder(window)) {
        window.GetTransform().SetSiblingIndex(placeholder->SiblingIndex());
        placeholder->DestroyNow();
        // The window may now lie beneath a full-screen one, in which case it must stay hidden.
        const bool isCovered = std::ranges::any_of(WindowsAbove(window), IsFullScreen);
        UIExtensions::ToggleRendering(&window.GetSceneObject(), !isCovered);
        UpdateCanvasSortingLayer();
    }
    window.Recycling = false; // first, so that a script which navigates from here finds an open window
    window.LoadContext();
    // The count is kept from going below zero, since -1 would turn into a huge unsigned number.
    if (IsOnStage(window)) ReclaimStatusBar(window, static_cast<std::size_t>(std::max(window.ReferenceCount, 0)));
}

void UIManager::MoveToCache(UIWindow& window) {
    // Evaluated anew after each call that can run scripts, because a window reopened meanwhile has
    // references again and must stay on stage.
    const auto isLeaving = [&] { return IsOnStage(window) && window.ReferenceCount <= 0; };
    window.Recycling = true;
    // A script that navigates from Focus gets back here through PopWindow. The flag makes that
    // inner call skip Focus and finish the job, after which the outer call finds the window off
    // stage and returns.
    if (window.m_init) UnlessUnderWay(window.m_isLosingFocus, [&] { window.Focus(false); });
    if (window.m_init && isLeaving()) window.Uninit();
    if (!IsOnStage(window)) return;

    DestroyPlaceholders(window);
    ReclaimStatusBar(window, isLeaving() ? 0 : 1);
    if (isLeaving()) window.GetSceneObject().SetActive(false);
    // Opening from the cache does not reset this flag, and RecycleWindow would ignore a window
    // that still had it set.
    window.Recycling = false;
    if (!isLeaving()) {
        // A script has destroyed it, or has opened it again.
        if (window.IsAlive()) window.GetSceneObject().SetActive(true);
        return;
    }
    window.ReferenceCount = 0;
    window.GetTransform().SetParent(m_windowCache.Get());
    // Sent after the move, so that a handler which opens the window again finds it in the cache.
    Contained([&] { TriggerEvent("UI/WindowUninited", &window); });
}

// For a window that is about to be destroyed, however many references it has and whether or not it is closing.
void UIManager::TakeOffStage(UIWindow& window, bool changeLevel) {
    if (!IsOnStage(window)) return;
    // Dropped first, as UninitWindow would otherwise return the window to a placeholder instead of
    // taking it off stage.
    window.DropReferences(changeLevel);
    // If the flag was already set, RecycleWindow has seen to the windows beneath, and they are not
    // toggled twice.
    if (!std::exchange(window.Recycling, true)) UpdateWindowRendering(window, false);
    UninitWindow(window);
}

void UIManager::DestroyWindow(Component* component, bool, bool changeLevel) {
    UIWindow* window = component && component->IsAlive() ? WindowOf(component->GetTransform()) : nullptr;
    if (!window) return;
    // This is only reported; the window is destroyed all the same.
    if (window->ReferenceCount > 1)
        LogTool::LogError("UI", "Try to destroy window [{}] with more than one references", window->Name());

    // Its script may ask for the same while it is being closed; that request only has to finish the job.
    if (!std::exchange(window->m_isDoomed, true)) {
        // The ordinary closing runs first, so that OnRecycle is called. TakeOffStage then deals
        // with a window that is still on stage, because it has further references or was already
        // closing.
        if (window->ReferenceCount > 0) RecycleWindow(window, true, changeLevel);
        TakeOffStage(*window, changeLevel);
    }
    DestroyWindowImpl(*window);
}

void UIManager::DestroyWindow(std::string_view winName, bool immediate) {
    // Cached windows are found too, and an unknown name gives null, which the other overload
    // ignores.
    DestroyWindow(FindWindow(winName, true), immediate, false);
}

void UIManager::DestroyWindowImpl(UIWindow& window) {
    if (!window.IsAlive()) return;
    // Forgets a load still pending under this name, so that a new asynchronous request is not
    // turned away.
    m_pendingAsyncWindows.erase(window.Name());
    window.GetSceneObject().DestroyNow();
}

void UIManager::DestroyAllWindows(bool forcePurgeAll) {
    Contained([this] { SetData("NavigationContext", ""); });
    // Handles are copied up front, since each destruction changes the child lists and its scripts
    // may destroy objects that come later.
    std::vector<Handle<Transform>> children(m_windowCache->Children().begin(), m_windowCache->Children().end());
    // After the cache come the overlays and then the normal stack, each from the top down.
    for (const Handle<Transform> root : {m_windowOverlay, m_windowNormal})
        children.insert(children.end(), root->Children().rbegin(), root->Children().rend());

    for (const Handle<Transform> child : children) {
        if (!child) continue;
        UIWindow* window = WindowOf(*child);
        if (!window) child->DestroyNow();
        else if (forcePurgeAll || !window->Config()->dontdestory()) DestroyWindow(window, true, true);
    }
}

bool UIManager::DestroyCachedWindows() {
    std::vector<UIWindow*> windows = WindowsIn(*m_windowCache);
    std::erase_if(windows, [](UIWindow* window) { return window->Config()->dontdestory(); });
    // Destroying one window may run a script that reopens another from the list, and that one is
    // spared.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (!IsOnStage(**window)) DestroyWindowImpl(**window);
    // Tells whether there were candidates, not whether all of them were destroyed.
    return !windows.empty();
}

int UIManager::CachedWindowCount() const {
    return m_windowCache->ChildCount();
}

UIWindow* UIManager::FindWindow(std::string_view winName, bool includeCache) const {
    if (winName.empty()) return nullptr;
    if (UIWindow* window = WindowNamed(*m_windowNormal, winName)) return window;
    if (UIWindow* window = WindowNamed(*m_windowOverlay, winName)) return window;
    return includeCache ? WindowNamed(*m_windowCache, winName) : nullptr;
}

UIWindow* UIManager::FindWindowIf(const DelegateFindWindow& predicate, bool includeCache) const {
    if (!predicate) return nullptr;
    // This search also reaches windows nested inside others, while FindWindow looks only at direct
    // children of the roots.
    std::vector<UIWindow*> candidates = m_windowNormal->GetSceneObject().GetComponentsInChildren<UIWindow>();
    std::ranges::copy(m_windowOverlay->GetSceneObject().GetComponentsInChildren<UIWindow>(),
                      std::back_inserter(candidates));
    if (includeCache) std::ranges::copy(WindowsIn(*m_windowCache), std::back_inserter(candidates));

    for (UIWindow* window : candidates)
        if (window->IsAlive() && predicate(window)) return window;
    return nullptr;
}

// Walks from the last child down, passing over placeholders and windows being destroyed. Overlays
// never count as the top.
UIWindow* UIManager::TopWindow() const {
    const auto& stack = m_windowNormal->Children();
    for (auto child = stack.rbegin(); child != stack.rend(); ++child)
        if (UIWindow* window = WindowOf(**child)) return window;
    return nullptr;
}

std::vector<UIWindow*> UIManager::ActiveWindows() const {
    std::vector<UIWindow*> windows = WindowsIn(*m_windowNormal);
    std::ranges::copy(WindowsIn(*m_windowOverlay), std::back_inserter(windows));
    return windows;
}

// A destroyed window, a cached one and one nested inside another window are all off stage.
bool UIManager::IsOnStage(const UIWindow& window) const {
    const Transform* parent = window.IsAlive() ? window.GetTransform().Parent() : nullptr;
    return parent && (m_windowNormal == parent || m_windowOverlay == parent);
}

Transform* UIManager::LatestPlaceholder(const UIWindow& window) const {
    const std::string name = window.Name() + std::string(PlaceholderSuffix);
    const auto& stack = m_windowNormal->Children();
    const auto found = std::find_if(stack.rbegin(), stack.rend(), [&](const Transform* child) {
        // The component check keeps a real window whose name happens to end in the suffix from
        // being taken for a placeholder.
        return child->Name() == name && !child->GetComponent<UIWindow>() && !child->GetSceneObject().IsBeingDestroyed();
    });
    return found != stack.rend() ? *found : nullptr;
}

void UIManager::DestroyPlaceholders(const UIWindow& window) {
    while (Transform* placeholder = LatestPlaceholder(window)) placeholder->DestroyNow();
}

void UIManager::PublishTopWindow() {
    if (!IsAlive()) return;
    const UIWindow* top = TopWindow();
    // An empty stack is published as an empty name.
    Contained([&] { SetData("NavigationContext", top ? top->Name() : ""); });
}

// Without a target this goes back one window, with its closing animation. With one it pops
// everything above the goal, each immediately.
void UIManager::OnNavigation(const std::optional<std::string>& target) {
    if (!TopWindow()) return LogTool::LogError("UI", "Window stack is empty while trying to navigate.");
    if (!target || target->empty()) return PopWindow(*TopWindow(), false);

    const UIWindow* goal = FindWindow(*target);
    if (!goal) return LogTool::LogError("UI", "Can not navigate to window [{}] since it's not on stage.", *target);
    for (int step = 0; step < MostNavigationSteps; ++step) {
        // The top is looked up again in each step, as a popped window may return further down.
        // From Home, A_shadow, B, A, reaching Home takes three pops: A goes back to its
        // placeholder, then B closes, then A again.
        UIWindow* top = IsOnStage(*goal) ? TopWindow() : nullptr;
        if (!top || top == goal) return;
        PopWindow(*top, true);

        // One that is still being opened closes afterwards, and nothing below it can be reached before.
        if (top->m_openings > 0) {
            // Replaces the request PopWindow has just stored with one that also resumes the
            // navigation. The target is captured by copy, as the caller's string may be gone by
            // then.
            top->m_waitingRecycle = [this, top, target] {
                RecycleWindow(top, true);
                // Closing may have emptied the stack, which OnNavigation would report as an error.
                if (TopWindow()) OnNavigation(target);
            };
            return;
        }
    }
    LogTool::LogError("UI", "Gave up navigating to window [{}], as windows keep opening above it.", *target);
}

void UIManager::PopWindow(UIWindow& window, bool immediate) {
    // A window that is already closing is finished at once, without a second Back or OnRecycle.
    if (window.Recycling) {
        window.m_closing.Stop();
        return UninitWindow(window);
    }
    UnlessUnderWay(window.m_isGoingBack, [&] { window.Back(); });
    // If Back has already started closing the window or has sent it to the cache, this call does
    // nothing.
    RecycleWindow(&window, immediate);
}

} // namespace VEXA::UI
