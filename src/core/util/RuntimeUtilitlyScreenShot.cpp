/*
 * Copies the picture of a frame into a borrowed target and tells the caller when it is there.
 * `TakeScreenShot` borrows the target, queues a shot and returns at once. Before the next drawing
 * the `ScreenShots` service hides the excluded drawables and hooks into the pipeline; one handler
 * then records the copies, and another restores the scene and runs the callbacks. These steps
 * share the queue, the count of due shots and the list of what was hidden.
 */
#include "core/util/RuntimeUtilitly.h"

#include "core/util/Extensions.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/graphics/Drawable.h"
#include "engine/script/LuaEnvironment.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/pipeline/Extensions.h"
#include "render/pipeline/ShaderID.h"
#include "render/post/PostProcessStack.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;
using Render::CustomRenderPipeline;
using Render::ShaderID;
using SreenShotParam = RuntimeUtilitly::SreenShotParam;

// Handles are kept because a shot waits for its frame, and what it names may be gone by then.
// `Prepare` tests the excluded objects, `Capture` the target.
struct Shot {
    Handle<RenderTarget> target;
    SreenShotParam param;
    std::vector<Handle<SceneObject>> excluded;
};

/// Takes the shots that were asked for before a frame's layout, in that frame. One in which nothing is drawn
/// leaves them waiting, and nothing hidden.
class ScreenShots final : public Service {
public:
    ScreenShots() {
        CanvasSystem::BeforeDrawing().Add([this] { Prepare(); });
    }

    void Add(Shot shot) { m_shots.push_back(std::move(shot)); }

    void Run(FramePhase phase) override {
        // After a delivered frame there is nothing left to restore. This is for a frame that was
        // prepared but never submitted.
        if (phase == FramePhase::EndOfFrame) Restore();
    }

private:
    void Prepare() {
        if (m_shots.empty()) return;
        m_pipeline = CustomRenderPipeline::Instance();
        if (!m_pipeline) return;

        // Fixes which shots this frame serves. One added later lands behind them and waits for the
        // next frame, since its objects have not been hidden.
        m_dueCount = std::ssize(m_shots);
        for (const Shot& shot : m_shots)
            for (const Handle<SceneObject> object : shot.excluded)
                if (object) Hide(*object);
        m_pipeline->AfterCameraRender.Add(m_capture);
        m_pipeline->AfterSubmit.Add(m_deliver);
    }

    void Hide(const SceneObject& object) {
        for (Drawable* drawable : object.GetComponentsInChildren<Drawable>()) {
            // What is disabled already stays off the list, or `Restore` would switch on something
            // that was off before. This also keeps an object that is named twice, or lies below
            // another excluded one, from being listed again.
            if (!drawable->IsEnabled()) continue;
            drawable->SetEnabled(false);
            m_hidden.emplace_back(drawable);
        }
    }

    void Capture(RenderContext& context) {
        for (const auto& [target, param, excluded] : std::span(m_shots.begin(), m_shots.begin() + m_dueCount)) {
            if (!target) continue;
            if (param.stack)
                param.stack->Render(m_buffer, ShaderID::ColorTexture, *target, target->Width(), target->Height());
            else m_buffer.Copy(ShaderID::ColorTexture, *target);
            Render::Extensions::Execute(m_buffer, context);
        }
    }

    void Deliver() {
        // Comes first, so that the callbacks find the scene visible again and the handlers
        // removed.
        Restore();
        // A callback may ask for the next shot.
        const std::vector<Shot> taken(m_shots.begin(), m_shots.begin() + m_dueCount);
        // Shots that were added during the frame move to the front, where the next `Prepare`
        // counts them.
        m_shots.erase(m_shots.begin(), m_shots.begin() + m_dueCount);
        for (const Shot& shot : taken) Extensions::SafeInvoke(shot.param.callback, shot.target.Get());
    }

    void Restore() {
        // The list is emptied as it is read, so a second call in the same frame changes nothing.
        for (const Handle<Drawable> drawable : std::exchange(m_hidden, {}))
            if (drawable) drawable->SetEnabled(true);
        if (const auto pipeline = std::exchange(m_pipeline, nullptr)) {
            pipeline->AfterCameraRender.Remove(m_capture);
            pipeline->AfterSubmit.Remove(m_deliver);
        }
    }

    std::vector<Shot> m_shots;

    /// So many of the first shots belong to the frame that is being drawn.
    std::ptrdiff_t m_dueCount = 0;
    std::vector<Handle<Drawable>> m_hidden;
    // Set only between `Prepare` and `Restore`, so that the handlers come off the same pipeline
    // they were added to.
    Handle<CustomRenderPipeline> m_pipeline;
    CommandBuffer m_buffer{"Screenshot"};
    // Both handlers are members so that `Remove` can be given the very ones that `Add` got.
    const Render::RenderPipelineEvent::Handler m_capture = [this](RenderContext& context, auto) { Capture(context); };
    const Render::RenderPipelineEvent::Handler m_deliver = [this](RenderContext&, auto) { Deliver(); };
};

} // namespace

ENGINE_REGISTER(SreenShotParam);

void SreenShotParam::Describe(Type<SreenShotParam>& type) {
    type.Constructor<>("()")
        .Field("stack", &SreenShotParam::stack)
        .Field("format", &SreenShotParam::format)
        .Field("callback", &SreenShotParam::callback);
}

RenderTarget& RuntimeUtilitly::TakeScreenShot(const std::optional<SreenShotParam>& param,
                                              const std::vector<Handle<SceneObject>>& excludeObjects) {
    const CustomRenderPipeline* pipeline = CustomRenderPipeline::Instance();
    // Thrown before anything is borrowed or queued, so a failed call leaves nothing to give back.
    if (!pipeline) throw Error("a screenshot needs the client's render pipeline");

    const SreenShotParam given = param.value_or(SreenShotParam());
    const TargetFormat format = given.format == TargetFormat::Default ? pipeline->Format : given.format;
    RenderTarget& target = RenderTarget::Borrow({pipeline->PixelWidth, pipeline->PixelHeight, format});
    LuaEnvironment::HoldLoosely(given.callback);
    Services::Use<ScreenShots>().Add({target, given, excludeObjects});
    return target;
}

} // namespace VEXA::Utility
