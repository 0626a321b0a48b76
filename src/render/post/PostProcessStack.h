#pragma once

#include "engine/scene/Component.h"
#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Effects that run one after the other. Beside a camera, and while enabled, it processes all that has been drawn
/// by the time that camera is done; anywhere else it waits for someone to call `Render`.
class PostProcessStack final : public Engine::Component {
public:
    /// The stack that was last created with `isMain`, for as long as it exists.
    static PostProcessStack* Main();
    static void SetMain(PostProcessStack* stack);

    /// Records the enabled effects, at that size, for the caller to execute; with none, a copy.
    /// Each effect but the last leaves its result in `source`, unless that cannot be drawn into.
    void Render(Engine::CommandBuffer& buffer, Engine::TargetRef source, Engine::TargetRef destination, int width,
                int height) const;

    /// The first with that `Tag`, or none.
    PostProcessBase* FindProcess(std::string_view tag) const;

    /// The first of exactly that class: a `Bloom` is not found as a `Blur`.
    PostProcessBase* FindProcess(const Engine::TypeInfo* type) const;

    template <std::derived_from<PostProcessBase> T>
    T* FindProcess() const {
        return static_cast<T*>(FindProcess(&Engine::TypeOf<T>()));
    }

    static void Describe(Engine::Type<PostProcessStack>& type);

    bool isMain = false;

    /// Of the targets between the effects and within them. The default stands for the pipeline's.
    Engine::TargetFormat format = Engine::TargetFormat::Default;

    /// An entry that is none is passed over.
    std::vector<Engine::Handle<PostProcessBase>> processes;

private:
    void OnCreate() override;
    Engine::TargetFormat PassFormat() const;
};

} // namespace VEXA::PostProcess
