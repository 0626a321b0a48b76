#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace Engine {
class Animator;
}
namespace VEXA::Lua {
class LuaInjector;
}
namespace VEXA::Proto {
class UIWindowConfig;
}

namespace VEXA::UI {

/// The root of a window: it joins the window's script, its row of `UIWindowConfig`, its animations and its music.
/// The `UIManager` drives it. The script of the `LuaInjector` beside it may define any of these:
///
///     SetupWindow(), DestroyWindow()       once for each object
///     InitWindow(), UninitWindow()         when it comes on stage, and when it goes into the cache
///     Focus(on)                            with those two, and when a full-screen window above opens or closes
///     SaveContext(), LoadContext()         when it is acquired while on stage, and when that acquire is recycled
///     BackWindow()                         when navigation pops it
///     UpdateWindow(dt), LateUpdateWindow(dt)
///
/// Their failures are logged. What the script registers through its injector ends before `UninitWindow`.
class UIWindow final : public Utility::DelegatedBehaviour {
public:
    /// The row of the object's name. A missing one is logged once, and all its values are the defaults.
    const std::shared_ptr<const Proto::UIWindowConfig>& Config();

    /// Where the status bar goes: the window itself, unless its template names a place.
    Engine::Transform& StatusBarRoot() const;

    void Setup();
    void Init();
    void Uninit();
    void CleanUp() override;
    void Focus(bool on);
    void Back();
    void SaveContext();
    void LoadContext();

    /// Calls back when the animator's state of that name has played, or at once when there is none.
    /// Stopping the result cancels the callback.
    FrameRoutine PlayAnimation(std::string_view animName, Action onComplete);

    /// Each acquire takes a reference and starts the window's music; its recycle undoes both.
    void OnAcquire();
    void OnRecycle(bool changeLevel);

    static void Describe(Engine::Type<UIWindow>& type);

    int ReferenceCount = 0;

    /// From a recycle until the end of its close animation.
    bool Recycling = false;

private:
    friend class UIManager;

    struct ScriptFunctions {
        Action setupWindow, initWindow, uninitWindow, backWindow, saveContext, loadContext, destroyWindow;
        Engine::Callable<void(bool)> focus;
        Engine::Callable<void(float)> updateWindow, lateUpdateWindow;
    };

    void OnFrame() override;
    void OnLateFrame() override;

    /// Unlike other components, a window keeps its volatile bindings.
    void OnDisable() override {}
    void OnDestroy() override;

    void SetupLuaBinding();
    void ClearListeners() const;
    bool IsRunning() const { return m_init && ReferenceCount > 0; }

    /// One recycle that stands for all that are owed.
    void DropReferences(bool changeLevel);

    ScriptFunctions m_script;
    Engine::Handle<Lua::LuaInjector> m_luaInjector;
    bool m_init = false;
    std::shared_ptr<const Proto::UIWindowConfig> m_config;
    Engine::Handle<Engine::Animator> m_animator;
    Engine::Handle<Engine::Transform> m_statusBarRoot;

    /// The music that each acquire found, the latest last.
    std::vector<std::string> m_cachedMusic;

    // The manager's. A recycle that is asked for while the window is still being opened waits until it is open.
    int m_openings = 0;
    Action m_waitingRecycle;
    FrameRoutine m_closing;
    bool m_isGoingBack = false;
    bool m_isLosingFocus = false;
    bool m_isDoomed = false;
};

} // namespace VEXA::UI
