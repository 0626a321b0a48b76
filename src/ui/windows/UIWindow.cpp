/*
 * Carries a window through its life by calling the Lua functions that its injector's sandbox
 * holds. Setup binds them and has to come before Init, whose script function is unbound until
 * then. Init and Uninit bracket the time on stage, and the frame hooks reach the script only while
 * the window is both initialised and referenced. OnAcquire and OnRecycle share a count and a stack
 * of music names, so nested acquires unwind in reverse. OnDestroy makes up for an Uninit that is
 * still owed before it lets go of the script.
 */
#include "ui/windows/UIWindow.h"

#include "content/tables/XlsxManager.h"
#include "core/log/LogTool.h"
#include "core/lua/LuaInjector.h"
#include "core/time/Timer.h"
#include "core/util/Extensions.h"
#include "engine/animation/clips/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Toggle.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/xlsx.pb.h"
#include "render/sound/SFXManager.h"
#include "ui/widgets/events/EventHandler.h"
#include "ui/windows/UIManager.h"

namespace VEXA::UI {
namespace {

using namespace Engine;
using SFX::SFXManager;
using Utility::Extensions;
using Utility::Timer;

constexpr float MusicSwitchTimeMs = 0.5f;

} // namespace

ENGINE_REGISTER(UIWindow);

// The default for changeLevel stands only in the registered text; C++ callers must pass it. No
// method here assigns m_statusBarRoot, which is registered so that a template can fill it.
void UIWindow::Describe(Type<UIWindow>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_statusBarRoot", &UIWindow::m_statusBarRoot)
        .Property("StatusBarRoot", &UIWindow::StatusBarRoot)
        .Property("Config", &UIWindow::Config)
        .Property("ReferenceCount", &UIWindow::ReferenceCount)
        .Property("Recycling", &UIWindow::Recycling)
        .Method("Setup()", &UIWindow::Setup)
        .Method("Init()", &UIWindow::Init)
        .Method("Uninit()", &UIWindow::Uninit)
        .Method("Focus(on)", &UIWindow::Focus)
        .Method("Back()", &UIWindow::Back)
        .Method("SaveContext()", &UIWindow::SaveContext)
        .Method("LoadContext()", &UIWindow::LoadContext)
        .Method("PlayAnimation(animName, onComplete)", &UIWindow::PlayAnimation)
        .Method("OnAcquire()", &UIWindow::OnAcquire)
        .Method("OnRecycle(changeLevel = false)", &UIWindow::OnRecycle);
}

const std::shared_ptr<const Proto::UIWindowConfig>& UIWindow::Config() {
    if (m_config) return m_config;
    if (const auto tables = Xlsx::XlsxManager::Instance()) m_config = tables->Get<Proto::UIWindowConfig>(Name());
    // The default row is stored like a real one, so later calls return at the first line and the
    // message is not repeated.
    if (!Debug::LogTool::Assert(m_config, "Missing window config for: " + Name()))
        m_config = std::make_shared<Proto::UIWindowConfig>();
    return m_config;
}

Transform& UIWindow::StatusBarRoot() const {
    return m_statusBarRoot ? *m_statusBarRoot : GetTransform();
}

void UIWindow::Setup() {
    SetupLuaBinding();
    Extensions::SafeInvoke(m_script.setupWindow);
    // SetupWindow may destroy its own window, so the component is looked up only if the object
    // outlived the call.
    if (IsAlive()) m_animator = GetComponent<Animator>();
}

void UIWindow::SetupLuaBinding() {
    m_luaInjector = GetComponent<Lua::LuaInjector>();
    const Table sandbox = m_luaInjector ? m_luaInjector->Sandbox() : nullptr;
    const auto read = [&](std::string_view name, Function& function) { function = sandbox.Get(name).Or<Function>(); };
    read("SetupWindow", m_script.setupWindow);
    read("InitWindow", m_script.initWindow);
    read("UninitWindow", m_script.uninitWindow);
    read("Focus", m_script.focus);
    read("BackWindow", m_script.backWindow);
    read("SaveContext", m_script.saveContext);
    read("LoadContext", m_script.loadContext);
    read("UpdateWindow", m_script.updateWindow);
    read("LateUpdateWindow", m_script.lateUpdateWindow);
    read("DestroyWindow", m_script.destroyWindow);
}

// The mark changes ahead of the script, which may open or destroy its own window.
void UIWindow::Init() {
    // A second call before Uninit finds the mark already set and leaves the script alone.
    if (!std::exchange(m_init, true)) Extensions::SafeInvoke(m_script.initWindow);
}

void UIWindow::Uninit() {
    // The mark falls first, so a script that destroys the window from UninitWindow does not bring
    // OnDestroy to run Uninit again.
    m_init = false;
    Contained([this] { CleanUp(); });
    Extensions::SafeInvoke(m_script.uninitWindow);
}

void UIWindow::CleanUp() {
    DelegatedBehaviour::CleanUp();
    if (m_luaInjector) m_luaInjector->CleanUp();
}

void UIWindow::Focus(bool on) {
    Extensions::SafeInvoke(m_script.focus, on);
}

void UIWindow::Back() {
    Extensions::SafeInvoke(m_script.backWindow);
}

void UIWindow::SaveContext() {
    Extensions::SafeInvoke(m_script.saveContext);
}

void UIWindow::LoadContext() {
    Extensions::SafeInvoke(m_script.loadContext);
}

FrameRoutine UIWindow::PlayAnimation(std::string_view animName, Action onComplete) {
    // No routine runs on an inactive object, so waiting there would be for ever.
    const bool plays = m_animator && IsOnActiveObject() && m_animator->Play(animName);
    // Checked after Play, so a window without a callback still animates, and one that has died
    // gets no callback.
    if (!onComplete || !IsAlive()) return {};
    if (plays && m_animator) return DelayInvokeInSeconds(m_animator->CurrentLength(), std::move(onComplete));
    onComplete();
    return {};
}

void UIWindow::OnAcquire() {
    if (ReferenceCount < std::numeric_limits<int>::max()) ++ReferenceCount;
    const auto sound = SFXManager::Instance();
    if (!sound) return;
    // The name is stored even when nothing new will play, so each recycle has an entry of its own
    // to pop. With own music b over a, the first acquire stores a and plays b; while b is still
    // requested, a second stores b and plays nothing. The reference points into the vector, so
    // nothing may be pushed before the comparison below.
    const std::string& playing = m_cachedMusic.emplace_back(sound->GetRequestedMusic());
    const std::string& own = Config()->music();
    if (!own.empty() && own != playing) sound->PlayMusic(own, MusicSwitchTimeMs);
}

void UIWindow::OnRecycle(bool changeLevel) {
    if (ReferenceCount > 0) --ReferenceCount;
    if (m_cachedMusic.empty()) return;
    const std::string previous = std::move(m_cachedMusic.back());
    m_cachedMusic.pop_back();

    const auto sound = SFXManager::Instance();
    // A level change still pops the entry but leaves the music alone. An entry equal to the
    // window's own music belongs to a nested acquire and needs no switch.
    if (sound && !changeLevel && Config()->resumepreviousmusic() && previous != Config()->music())
        sound->PlayMusic(previous, MusicSwitchTimeMs);
}

void UIWindow::DropReferences(bool changeLevel) {
    // The oldest entry is the music from before the first acquire. With a, b, b stored and a count
    // of 3, only a stays, OnRecycle may resume it, and the count then goes straight to 0.
    if (m_cachedMusic.size() > 1) m_cachedMusic.resize(1);
    OnRecycle(changeLevel);
    ReferenceCount = 0;
}

void UIWindow::OnFrame() {
    // A window whose last reference is gone gets no updates, even if Uninit has yet to run.
    if (IsRunning()) Extensions::SafeInvoke(m_script.updateWindow, Timer::deltaTime());
}

void UIWindow::OnLateFrame() {
    if (IsRunning()) Extensions::SafeInvoke(m_script.lateUpdateWindow, Timer::deltaTime());
}

void UIWindow::OnDestroy() {
    // Anyone can destroy the object, without a word to the manager.
    if (const auto manager = UIManager::Instance()) manager->TakeOffStage(*this, false);
    // A window that has already left the stage must not hear UninitWindow twice.
    if (m_init) Uninit();

    DelegatedBehaviour::OnDestroy();
    ClearListeners();
    // The functions leave the member before the call, so whatever DestroyWindow sets off finds
    // none of them bound. The temporary keeps the running one alive until it returns.
    Extensions::SafeInvoke(std::exchange(m_script, {}).destroyWindow);
    // Looked up afresh, because m_luaInjector is empty if Setup never ran. Unloading comes last,
    // since DestroyWindow belongs to that injector's sandbox.
    if (auto* injector = GetComponent<Lua::LuaInjector>()) injector->Unload();
}

void UIWindow::ClearListeners() const {
    const SceneObject& object = GetSceneObject();
    for (Button* button : object.GetComponentsInChildren<Button>(true)) button->onClick.Clear();
    for (Toggle* toggle : object.GetComponentsInChildren<Toggle>(true)) toggle->onValueChanged.Clear();
    for (EventHandler* handler : object.GetComponentsInChildren<EventHandler>(true)) handler->Callback = nullptr;
}

} // namespace VEXA::UI
