#pragma once

#include "core/scene/SceneBase.h"

namespace VEXA::Scene {

/// The steps that all scene classes share; see `ISceneBase`.
class SceneSteps : public SceneBase {
public:
    /// `Enter`, and then the context windows.
    Engine::Task<> Init() override;
    Engine::Task<> Uninit() override;

    /// Runs `OnDataLoad` on this component.
    FrameRoutine LoadData(std::string stageName) override;

    /// The scene's own entry and exit. Another change may destroy the scene while its entry waits: ask `IsAlive`.
    virtual Engine::Task<> Enter() { return {}; }
    virtual Engine::Task<> Exit() { return {}; }

    /// With the game clock's delta, in each frame in which it is more than 0.
    virtual void Tick(float /*delta*/) {}
    virtual void LateTick(float /*delta*/) {}

    /// Only scripts call it.
    virtual void LogicTick(float /*delta*/) {}
    virtual FrameRoutine OnDataLoad(std::string stageName);

    /// Opens, once, the comma-separated windows that the scripts left at "SceneContext/" followed by the class name.
    void OpenContextWindow();

    static void Describe(Engine::Type<SceneSteps>& type);

protected:
    /// A scene that is created before the managers stand is logged, and never becomes the current one.
    void OnCreate() override;

private:
    void OnFrame() final;
    void OnLateFrame() final;
};

/// The base of the scene class `T`.
template <class T>
class ISceneBase : public SceneSteps {
public:
    static Engine::Handle<T> Instance() { return s_instance; }

protected:
    /// Describes the base and `Instance`.
    static Engine::Type<T>& DescribeScene(Engine::Type<T>& type) {
        return type.template Base<SceneSteps>().StaticProperty("Instance", &Instance);
    }

    void OnCreate() override {
        SceneSteps::OnCreate();
        if (CurrentScene() == this) s_instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Handle<T> s_instance;
};

} // namespace VEXA::Scene
