/*
 * Runs what the windows share: the input lock, the tap effect, the one status bar, the sorting
 * layers and the key responders. Setup fills the table of layers that `UpdateCanvasSortingLayer`
 * reads. The frame step plays the tap effect, and the late frame step gives a released key to one
 * responder at most. The status bar is lent through a stack with its own place at the bottom, and
 * its parent has to follow the top of that stack.
 */
#include "ui/windows/UIManager.h"

#include "core/log/LogTool.h"
#include "core/time/Timer.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "proto/schemas/common.pb.h"
#include "render/pipeline/CustomCamera.h"
#include "render/vfx/VFXEffectPlayer.h"
#include "ui/windows/StatusBar.h"
#include "ui/windows/UICanvasLayerSplitter.h"
#include "ui/windows/UIExtensions.h"
#include "ui/windows/UIKeyResponser.h"

namespace VEXA::UI {

using namespace Engine;
using Debug::LogTool;
using Utility::Timer;

ENGINE_REGISTER(UIManager);

void UIManager::Describe(Type<UIManager>& type) {
    using Self = UIManager;
    // `RecycleWindow` and `DestroyWindow` are registered once for each overload, by component and
    // by name; the casts pick which one is meant.
    DescribeManager(type)
        .Field("m_camera", &Self::m_camera)
        .Field("m_canvasRoot", &Self::m_canvasRoot)
        .PrivateField("m_windowNormal", &Self::m_windowNormal)
        .PrivateField("m_windowOverlay", &Self::m_windowOverlay)
        .PrivateField("m_windowCache", &Self::m_windowCache)
        .Field("m_statusBar", &Self::m_statusBar)
        .Field("m_customCamera", &Self::m_customCamera)
        .Field("m_defaultMaterial", &Self::m_defaultMaterial)
        .Field("m_touchCanvas", &Self::m_touchCanvas)
        .Field("m_touchEffect", &Self::m_touchEffect)
        .Field("m_showTochEffect", &Self::m_showTochEffect)
        .StaticProperty("MAX_CANVAS_LAYERS", &MAX_CANVAS_LAYERS)
        .Property("MainCamera", &Self::MainCamera)
        .Property("CanvasRoot", &Self::CanvasRoot)
        .Method("SetOrthographic(orthographic)", &Self::SetOrthographic)
        .Method("SetMultiTouch(val)", [](Self&, bool) {})
        .Method("AcquireWindow(winName = '', callback)", &Self::AcquireWindow)
        .Method("AcquireWindowAsync(winName = '', callback)", &Self::AcquireWindowAsync)
        .Method("RecycleWindow(component, immediate = false, changeLevel = false)",
                static_cast<void (Self::*)(Component*, bool, bool)>(&Self::RecycleWindow))
        .Method("RecycleWindow(winName)", static_cast<void (Self::*)(std::string_view)>(&Self::RecycleWindow))
        .Method("DestroyWindow(component, immediate = true, changeLevel = false)",
                static_cast<void (Self::*)(Component*, bool, bool)>(&Self::DestroyWindow))
        .Method("DestroyWindow(winName, immediate = true)",
                static_cast<void (Self::*)(std::string_view, bool)>(&Self::DestroyWindow))
        .Method("DestroyAllWindows(forcePurgeAll = false)", &Self::DestroyAllWindows)
        .Method("DestroyCachedWindows()", &Self::DestroyCachedWindows)
        .Method("CachedWindowCount()", &Self::CachedWindowCount)
        .Method("FindWindow(winName = '', includeCache = false)", &Self::FindWindow)
        .Method("FindWindowIf(predicate, includeCache = false)", &Self::FindWindowIf)
        .Method("TopWindow()", &Self::TopWindow)
        .Method("ActiveWindows()", &Self::ActiveWindows)
        .Method("CreateWindow(winName)", &Self::CreateWindow)
        .Method("CreateWindowAsync(winName, callback)", &Self::CreateWindowAsync)
        .Method("CreateWidget(widgetPath)", &Self::CreateWidget)
        .Method("CreateWidgetAsync(widgetPath, callback)", &Self::CreateWidgetAsync)
        .Method("SetInputLock(flag, lock)", &Self::SetInputLock)
        .Method("IsInputLocked(flag)", &Self::IsInputLocked)
        .Method("ToggleTouchEffect(flag)", &Self::ToggleTouchEffect)
        .Method("SplitableCanvases()", &Self::SplitableCanvases)
        .Method("UpdateCanvasSortingLayer()", &Self::UpdateCanvasSortingLayer)
        .Method("RegisterKeyResponse(responser)", &Self::RegisterKeyResponse)
        .Method("UnregisterKeyResponse(responser)", &Self::UnregisterKeyResponse);
}

Task<> UIManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    // Fails before the layers are built and the events registered, as windows have nowhere to hang
    // without these roots.
    if (!m_windowNormal || !m_windowOverlay || !m_windowCache) throw Error("the UI root lacks one of its window roots");
    if (m_defaultMaterial) {
        // Changes the canvas system's own default material in place instead of putting another in
        // its stead.
        CanvasSystem::DefaultMaterial().SetShader(m_defaultMaterial->GetShader());
        CanvasSystem::DefaultMaterial().CopyPropertiesFrom(*m_defaultMaterial);
    }
    BuildCanvasLayers();
    if (m_touchEffect) m_touchTransform = RectangleTransform::Of(m_touchEffect->GetSceneObject());
    RegisterEventAuto("Navigation", MakeDelegate(&UIManager::OnNavigation));
    RegisterEventAuto("NetworkBusy", MakeDelegate(&UIManager::OnNetworkBusy));
}

Task<> UIManager::UninitSingleton() {
    // Set before the first await, so that code which runs while the teardown is suspended can
    // already see it.
    m_isTornDown = true;
    // Emptying the member makes `LendStatusBar` and `ReclaimStatusBar` return at once while the
    // windows are destroyed below. The bar first goes back to its own place, the front of the
    // stack; left inside a window, it would be destroyed along with it.
    const Handle<StatusBar> bar = std::exchange(m_statusBar, nullptr);
    if (bar && !m_statusBarRootStack.empty()) bar->SetParent(m_statusBarRootStack.front().Get());
    co_await SingletonBehaviour::UninitSingleton();
    DestroyAllWindows(true);
}

Task<> UIManager::ReleaseCache() {
    DestroyAllWindows(false);
    return SingletonBehaviour::ReleaseCache();
}

Camera* UIManager::MainCamera() const {
    return m_camera.Get();
}

Canvas* UIManager::CanvasRoot() const {
    return m_canvasRoot.Get();
}

void UIManager::SetOrthographic(bool orthographic) {
    m_camera->orthographic = orthographic;
}

void UIManager::SetInputLock(int flag, bool lock) {
    // Flags are bits, not counts. With 1 set, locking 4 gives 5, locking 4 again leaves 5, and a
    // single unlock of 4 gives 1.
    m_lockFlags = lock ? m_lockFlags | flag : m_lockFlags & ~flag;
    SetData("InputLockFlags", m_lockFlags);
}

void UIManager::OnNetworkBusy(bool busy) {
    SetInputLock(::NetworkLoading, busy);
}

void UIManager::ToggleTouchEffect(bool flag) {
    if (m_touchEffect && m_touchCanvas) m_showTochEffect = flag;
}

void UIManager::OnFrame() {
    if (!Input::WasPressed(PointerButton::Primary) || !m_showTochEffect) return;
    if (!m_touchEffect || !m_touchTransform || !m_touchCanvas) return;
    // When the pointer has no point on the canvas, the effect still plays, at its previous place.
    if (const auto point = m_touchCanvas->ScreenToLocal(Input::PointerPosition(), MainCamera()))
        m_touchTransform->SetAnchoredPosition(*point);
    // An effect that the player already has is started over; otherwise the player is asked for
    // one.
    if (VFX::VFXEffectHub* playing = m_touchEffect->Effect()) playing->Reactivate();
    else m_touchEffect->RestartEffect();
}

void UIManager::LendStatusBar(UIWindow& window) {
    if (!m_statusBar) return;
    // The first loan records the bar's own parent, so it must be read before the bar moves.
    if (m_statusBarRootStack.empty()) m_statusBarRootStack.emplace_back(m_statusBar->GetTransform().Parent());
    // A window acquired twice is entered twice, which is what lets its loans be returned one at a
    // time.
    m_statusBarRootStack.emplace_back(window.GetTransform());
    m_statusBar->SetParent(&window.GetTransform());
}

// Windows close in any order, so a window's loans are taken from wherever they are in the stack.
void UIManager::ReclaimStatusBar(const UIWindow& window, std::size_t loansKept) {
    if (!m_statusBar || m_statusBarRootStack.empty()) return;
    auto& stack = m_statusBarRootStack;
    // Kept from before the sweep, to tell afterwards whether the top has changed.
    const Handle<Transform> holder = stack.back();
    std::size_t loans = 0;
    // Starts above the bar's own place, which therefore stays. Drops entries whose window is gone,
    // and this window's entries beyond the lowest `loansKept`. With home, Shop, Bag, Shop and one
    // loan kept, the first Shop stays and the second goes, leaving home, Shop, Bag; the bar moves
    // to Bag.
    for (auto loan = stack.begin() + 1; loan != stack.end();)
        loan = !*loan || (*loan == &window.GetTransform() && ++loans > loansKept) ? stack.erase(loan) : loan + 1;
    // If a window lower in the stack gave up its loan, the bar stays put and its script is not
    // called again.
    if (stack.back() != holder) m_statusBar->SetParent(stack.back().Get());
}

void UIManager::BuildCanvasLayers() {
    for (std::size_t i = 0; i < m_canvasLayerContexts.size(); ++i) {
        // Looks up `CanvasLayer_0` to `CanvasLayer_9` by name. A missing one gets a default layer,
        // which `UpdateCanvasSortingLayer` recognises by its order value of 0.
        const SortingLayer layer = SortingLayer::Named(fmt::format("CanvasLayer_{}", i)).value_or(SortingLayer());
        m_canvasLayerContexts[i] = {layer.Id(), layer.OrderValue()};
    }
}

std::vector<Canvas*> UIManager::SplitableCanvases() const {
    std::vector<Canvas*> canvases;
    for (const UIWindow* window : ActiveWindows()) {
        canvases.push_back(window->GetComponent<Canvas>());
        for (const auto* splitter : window->GetSceneObject().GetComponentsInChildren<UICanvasLayerSplitter>(true))
            canvases.push_back(splitter->GetComponent<Canvas>());
    }
    // Windows and splitters without a canvas left a null. They must go, as the position in this
    // list picks the layer.
    std::erase(canvases, nullptr);
    return canvases;
}

void UIManager::UpdateCanvasSortingLayer() {
    const std::vector<Canvas*> canvases = SplitableCanvases();
    // Past this line there is a first canvas, so the loop sets `context` before anything reads it.
    if (canvases.empty()) return;

    const SortingLayerContext* context = nullptr;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        canvas.SetOverridesSorting(true);
        // Canvases 0 to 9 take a layer each. After that `context` stays on the last layer, and the
        // order within it does the stacking: if canvas 9 has order 3, canvas 10 gets 4 and canvas
        // 11 gets 5. The `min` keeps the sum from overflowing, so at the largest int the order
        // stays there.
        if (i < m_canvasLayerContexts.size()) context = &m_canvasLayerContexts[i];
        else canvas.SetSortingOrder(std::min(canvases[i - 1]->SortingOrder(), std::numeric_limits<int>::max() - 1) + 1);

        // A canvas whose layer does not exist keeps the layer it had, but still uses up its place
        // in the table.
        if (!LogTool::Assert(context->sortingLayer != 0, "Invalid sorting layer for " + canvas.ToString())) continue;
        canvas.SetSortingLayer(SortingLayer(context->sortingLayerId));
        LogTool::LogInfo("UI", "Set sorting layer to {} for {}", canvas.GetSortingLayer().Name(), canvas.ToString());
    }

    // The range runs from the first layer to the last one handed out: with three canvases, from
    // entry 0 to entry 2.
    if (m_customCamera && m_customCamera->parameter)
        m_customCamera->parameter->SetSortingLayerRange(m_canvasLayerContexts[0].sortingLayer, context->sortingLayer);
    // The tap effect's canvas shares the layer of the topmost canvas; its order within the layer
    // is not changed here.
    if (Canvas* touchCanvas = m_touchEffect && m_touchCanvas ? m_touchCanvas->GetComponent<Canvas>() : nullptr)
        touchCanvas->SetSortingLayer(SortingLayer(context->sortingLayerId));
}

void UIManager::RegisterKeyResponse(UIKeyResponser& responser) {
    // Appending keeps the list in the order of enabling, and `OnLateFrame` takes the first match.
    m_responserList.emplace_back(responser);
    m_responserListDirtyFrameCount = Timer::frameCount();
}

void UIManager::UnregisterKeyResponse(UIKeyResponser& responser) {
    const auto found = std::ranges::find(m_responserList, Handle<UIKeyResponser>(responser));
    if (found != m_responserList.end()) m_responserList.erase(found);
    // Stamped even if the responder was not in the list.
    m_responserListDirtyFrameCount = Timer::frameCount();
}

void UIManager::OnLateFrame() {
    // Zero means that the list has settled. After a change in frame 100, the late step of 100
    // returns and keeps the stamp, that of 101 clears it and returns, and that of 102 hears keys
    // again. So the release that opened a window does not also trigger a responder inside it.
    if (m_responserListDirtyFrameCount != 0) {
        if (m_responserListDirtyFrameCount != Timer::frameCount()) m_responserListDirtyFrameCount = 0;
        return;
    }
    // Leaves the loop as soon as one is triggered. Its message may enable or disable responders,
    // which changes this list, so the iteration must not go on after it.
    for (const Handle<UIKeyResponser> responser : m_responserList)
        if (responser && Input::WasReleased(responser->KeyCode()) &&
            UIExtensions::IsRendering(&responser->GetSceneObject()))
            return responser->Trigger();
}

} // namespace VEXA::UI
