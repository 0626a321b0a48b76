/*
 * Runs the enabled effects of a list one after another, so that each starts from the result of the
 * one before. Every effect draws into a swap target, which is then copied to where the next one
 * reads, or to the destination after the last. The stack in use as the main one is held in a
 * service, outside any component.
 */
#include "render/post/PostProcessStack.h"

#include "engine/base/Service.h"
#include "render/pipeline/CustomRenderPipeline.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_swapRT = "_PostProcess";

struct MainStack final : Service {
    Handle<PostProcessStack> stack;
};

// Empty entries in the list count as switched off.
bool IsOn(Handle<PostProcessBase> effect) {
    return effect && effect->enabled;
}

} // namespace

ENGINE_REGISTER(PostProcessStack);

void PostProcessStack::Describe(Type<PostProcessStack>& type) {
    using Self = PostProcessStack;
    type.Base<Component>()
        .Field("isMain", &Self::isMain)
        .Field("format", &Self::format)
        .Field("processes", &Self::processes)
        .StaticProperty("Main", &Self::Main, &Self::SetMain)
        .Method("FindProcess(tag)", [](Self& self, std::string_view tag) { return self.FindProcess(tag); })
        .Method("FindProcess(type)", [](Self& self, const TypeInfo* of) { return self.FindProcess(of); });
}

PostProcessStack* PostProcessStack::Main() {
    return Services::Use<MainStack>().stack.Get();
}

void PostProcessStack::SetMain(PostProcessStack* stack) {
    Services::Use<MainStack>().stack = stack;
}

void PostProcessStack::Render(CommandBuffer& buffer, TargetRef source, TargetRef destination, int width,
                              int height) const {
    // Results between two effects go back into the source, unless it is read-only; then the
    // destination holds them.
    const TargetRef between = source.IsReadOnly() ? destination : source;
    const TargetFormat passFormat = PassFormat();
    // With nothing switched on, no swap target is requested.
    if (std::ranges::any_of(processes, IsOn)) buffer.RequestTarget(s_swapRT, {width, height, passFormat});

    TargetRef current = source;
    for (auto effect = processes.begin(); effect != processes.end(); ++effect) {
        if (!IsOn(*effect)) continue;
        (*effect)->Render(buffer, current, s_swapRT, width, height, passFormat);
        // With two effects on and a writable source, the picture goes source, swap, source, swap,
        // destination. Effects that are off do not count as following.
        current = std::any_of(effect + 1, processes.end(), IsOn) ? between : destination;
        // Copied back because an effect must not read the target that it writes.
        buffer.Copy(s_swapRT, current);
    }
    buffer.ReleaseTarget(s_swapRT);
    // With no effect on, current is still the source, and the picture is passed on unchanged.
    if (current != destination) buffer.Copy(current, destination);
}

PostProcessBase* PostProcessStack::FindProcess(std::string_view tag) const {
    // The first match in list order wins, whether or not it is enabled.
    for (const Handle<PostProcessBase> effect : processes)
        if (effect && effect->Tag() == tag) return effect.Get();
    return nullptr;
}

PostProcessBase* PostProcessStack::FindProcess(const TypeInfo* type) const {
    // Only the exact class matches: asking for Blur does not find a Bloom.
    for (const Handle<PostProcessBase> effect : processes)
        if (effect && &effect->GetType() == type) return effect.Get();
    return nullptr;
}

void PostProcessStack::OnCreate() {
    // If several stacks are marked as main, the one created last takes the place.
    if (isMain) SetMain(this);
}

TargetFormat PostProcessStack::PassFormat() const {
    const auto* pipeline = VEXA::Render::CustomRenderPipeline::Instance();
    // Default stands for the pipeline's format, and stays Default when there is no pipeline.
    return format == TargetFormat::Default && pipeline ? pipeline->Format : format;
}

} // namespace VEXA::PostProcess
