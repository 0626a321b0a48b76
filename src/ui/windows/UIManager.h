#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "ui/windows/UIWindow.h"

#include <set>

namespace Engine {
class Camera;
class Canvas;
class Material;
class RectangleTransform;
} // namespace Engine
namespace VEXA::Render {
class CustomCamera;
}
namespace VEXA::VFX {
class VFXEffectPlayer;
}

namespace VEXA::UI {

class StatusBar;
class UIKeyResponser;

/// Owns every window. The window "Shop" is the template "UI/Prefab/Window/Shop/Shop" and the row "Shop" of
/// `UIWindowConfig`, and where its object hangs says what state it is in: in the stack, among the overlays (its row
/// has a `sortingOrder`), or closed and inactive in the cache.
///
/// Acquires are counted. One of a window that is in the stack already raises it, and leaves a placeholder
/// "Shop_shadow" to which the matching recycle returns it.
///
/// It raises "UI/WindowInited" and "UI/WindowUninited" with the window, keeps the data "NavigationContext" (the top
/// window's name) and "InputLockFlags", and listens to "Navigation" and "NetworkBusy". A window's script may open,
/// close and destroy any window, its own included, from any of its functions.
class UIManager final : public Utility::SingletonBehaviour<UIManager> {
public:
    using SceneObject = Engine::SceneObject;
    using AcquireWindowCallback = Engine::Callable<void(UIWindow* window)>;
    using DelegateFindWindow = Engine::Callable<bool(UIWindow* window)>;
    using CreateCallback = Engine::Callable<void(SceneObject*)>;

    static constexpr int MAX_CANVAS_LAYERS = 10;

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    /// Destroys the windows whose rows do not say `dontDestory`.
    Engine::Task<> ReleaseCache() override;

    Engine::Camera* MainCamera() const;
    Engine::Canvas* CanvasRoot() const;
    void SetOrthographic(bool orthographic);

    /// Opens the window: from the cache, from where it is on stage, or from its template. None, and no callback,
    /// for an empty name, a template that does not load, and a window that is destroyed while it opens.
    UIWindow* AcquireWindow(const std::string& winName, const AcquireWindowCallback& callback = {});

    /// Also none while that name is being loaded for another such call, and when the manager has gone meanwhile.
    Engine::Task<Engine::Handle<UIWindow>> AcquireWindowAsync(std::string winName, AcquireWindowCallback callback = {});

    /// Undoes one acquire of the window beside `component`, after its "Close" animation unless `immediate`.
    /// Does nothing to one that is closing or cached. With `changeLevel` the earlier music is not resumed.
    void RecycleWindow(Engine::Component* component, bool immediate = false, bool changeLevel = false);
    void RecycleWindow(std::string_view winName);

    /// Closes the window without an animation, whatever `immediate` says, and destroys it.
    void DestroyWindow(Engine::Component* component, bool immediate = true, bool changeLevel = false);
    void DestroyWindow(std::string_view winName, bool immediate = true);
    void DestroyAllWindows(bool forcePurgeAll);

    /// Spares those marked `dontDestory`. True when it destroyed one.
    bool DestroyCachedWindows();
    int CachedWindowCount() const;

    UIWindow* FindWindow(std::string_view winName, bool includeCache = false) const;

    /// Also looks at active windows nested in others.
    UIWindow* FindWindowIf(const DelegateFindWindow& predicate, bool includeCache = false) const;

    /// Of the stack; overlays do not count.
    UIWindow* TopWindow() const;

    /// The stack from the bottom up, and then the overlays.
    std::vector<UIWindow*> ActiveWindows() const;

    // New objects that belong to the caller. A widget's path begins in the folder of the windows.
    SceneObject* CreateWindow(std::string_view winName);
    SceneObject* CreateWidget(std::string_view widgetPath);
    Engine::Task<Engine::Handle<SceneObject>> CreateWindowAsync(std::string_view winName, CreateCallback callback = {});
    Engine::Task<Engine::Handle<SceneObject>> CreateWidgetAsync(std::string_view widgetPath,
                                                                CreateCallback callback = {});

    /// The flags are those of `InputLockFlag`. The scripts decide what a lock blocks.
    void SetInputLock(int flag, bool lock);
    bool IsInputLocked(int flag) const { return (m_lockFlags & flag) != 0; }

    /// Whether a press shows the tap effect. It changes nothing in a UI root that has none.
    void ToggleTouchEffect(bool flag);

    /// Each window's canvas and then its splitters', in the order of `ActiveWindows`.
    std::vector<Engine::Canvas*> SplitableCanvases() const;

    /// Gives each of those the next sorting layer; from the tenth on they share the last one.
    void UpdateCanvasSortingLayer();

    /// No key is heard in the frame of either call, nor in the next.
    void RegisterKeyResponse(UIKeyResponser& responser);
    void UnregisterKeyResponse(UIKeyResponser& responser);

    static void Describe(Engine::Type<UIManager>& type);

private:
    friend class UIWindow;
    using Transform = Engine::Transform;

    struct SortingLayerContext {
        int sortingLayerId = 0;

        /// The order value; 0 when there is no such layer.
        int sortingLayer = 0;
    };

    void OnFrame() override;
    void OnLateFrame() override;
    void OnNavigation(const std::optional<std::string>& target);
    void OnNetworkBusy(bool busy);
    void PopWindow(UIWindow& window, bool immediate);

    UIWindow* Open(UIWindow& window, void (UIManager::*bringOnStage)(UIWindow&), const AcquireWindowCallback& callback);
    void AcquireWindowFromStage(UIWindow& window);
    void OnWindowCreated(UIWindow& window);
    void AttachWindow(UIWindow& window);
    void SortWindow(UIWindow& window);
    void InitWindow(UIWindow& window);
    void UpdateWindowRendering(UIWindow& window, bool visible);

    void UninitWindow(UIWindow& window);
    void ReturnToPlaceholder(UIWindow& window);
    void MoveToCache(UIWindow& window);
    void TakeOffStage(UIWindow& window, bool changeLevel);
    void DestroyWindowImpl(UIWindow& window);
    bool IsOnStage(const UIWindow& window) const;
    Transform* LatestPlaceholder(const UIWindow& window) const;
    void DestroyPlaceholders(const UIWindow& window);
    void PublishTopWindow();

    void LendStatusBar(UIWindow& window);
    void ReclaimStatusBar(const UIWindow& window, std::size_t loansKept);

    void BuildCanvasLayers();

    Engine::Handle<Engine::Camera> m_camera;
    Engine::Handle<Engine::Canvas> m_canvasRoot;
    Engine::Handle<Transform> m_windowNormal;
    Engine::Handle<Transform> m_windowOverlay;
    Engine::Handle<Transform> m_windowCache;
    Engine::Handle<StatusBar> m_statusBar;
    Engine::Handle<Render::CustomCamera> m_customCamera;
    Engine::Handle<Engine::Material> m_defaultMaterial;
    Engine::Handle<Engine::RectangleTransform> m_touchCanvas;
    Engine::Handle<VFX::VFXEffectPlayer> m_touchEffect;
    Engine::Handle<Engine::RectangleTransform> m_touchTransform;
    bool m_showTochEffect = true;

    /// The bar's own place, and then a window for each acquire that took it. The bar is in the last.
    std::vector<Engine::Handle<Transform>> m_statusBarRootStack;
    std::set<std::string> m_pendingAsyncWindows;
    std::vector<Engine::Handle<UIKeyResponser>> m_responserList;
    int m_responserListDirtyFrameCount = 0;
    int m_lockFlags = 0;
    std::array<SortingLayerContext, MAX_CANVAS_LAYERS> m_canvasLayerContexts;
    bool m_isTornDown = false;
};

} // namespace VEXA::UI
