/*
 * Plays a clip made of meshes and textures that are swapped over time, and puts the current one on
 * a renderer. ManualUpdate moves m_time and derives currentFrame from it; ApplyToMesh then has
 * SearchFrame find the entry for that number and applies it. One entry can last for several frame
 * numbers, so currentFrame is no index into m_frames. SearchFrame relies on m_frames being sorted
 * by startFrame.
 */
#include "fight/actor/ActorAnimationClip.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"
#include "render/pipeline/ShaderID.h"

namespace VEXA::GamePlay {
namespace {

using namespace Engine;
using Render::ShaderID;

const PropertyId LutKeyword = "_ENABLELUT_ON";

// The material is the shared one, so what the frames set on it shows on every renderer that uses
// it.
Material* MaterialOf(const Renderer* renderer) {
    return renderer ? renderer->SharedMaterial() : nullptr;
}

} // namespace

ENGINE_REGISTER(ActorAnimationClipFrame);
ENGINE_REGISTER(ActorAnimationClipContext::TextureEntry);
ENGINE_REGISTER(ActorAnimationClipContext);
ENGINE_REGISTER(ActorAnimationClip);

void ActorAnimationClipFrame::Describe(Type<ActorAnimationClipFrame>& type) {
    type.Field("mesh", &ActorAnimationClipFrame::mesh)
        .Field("texture", &ActorAnimationClipFrame::texture)
        .Field("startFrame", &ActorAnimationClipFrame::startFrame)
        .Field("lut", &ActorAnimationClipFrame::lut)
        .Method("Apply(filter, renderer)", &ActorAnimationClipFrame::Apply)
        .Method("ApplyExtends(filter, renderer)", [](ActorAnimationClipFrame& self, const Value& /*unused*/,
                                                     const Renderer* renderer) { self.ApplyExtends(renderer); });
}

void ActorAnimationClipFrame::Apply(MeshSource& filter, const Renderer* renderer) const {
    // The mesh is set even when there is no renderer or material to take the textures.
    filter.SetSharedMesh(mesh.Get());
    if (Material* material = MaterialOf(renderer)) material->SetTexture(ShaderID::MainTex, texture.Get());
    ApplyExtends(renderer);
}

void ActorAnimationClipFrame::ApplyExtends(const Renderer* renderer) const {
    Material* material = MaterialOf(renderer);
    if (!material) return;
    // Set in both directions, because the material still carries the state of the frame applied
    // before: one without a lut has to switch the keyword off.
    material->SetKeyword(LutKeyword, lut != nullptr);
    if (lut) material->SetTexture(ShaderID::LutTex, lut.Get());
}

void ActorAnimationClipContext::TextureEntry::Describe(Type<TextureEntry>& type) {
    type.Field("propertyName", &TextureEntry::propertyName).Field("texture", &TextureEntry::texture);
}

void ActorAnimationClipContext::Describe(Type<ActorAnimationClipContext>& type) {
    type.Field("material", &ActorAnimationClipContext::material)
        .Field("textures", &ActorAnimationClipContext::textures)
        .Method("Compare(context)", &ActorAnimationClipContext::Compare);
}

void ActorAnimationClip::Describe(Type<ActorAnimationClip>& type) {
    using Self = ActorAnimationClip;
    type.Base<IAnimState>()
        .StaticProperty("FrameRate", &FrameRate)
        .Field("m_frames", &Self::m_frames)
        .Field("m_totalFrames", &Self::m_totalFrames)
        .Field("m_context", &Self::m_context)
        .Field("m_loop", &Self::m_loop)
        .Field("fallbackTotalTime", &Self::fallbackTotalTime)
        .Property("currentFrame", &Self::currentFrame)
        .Property("isPlaying", &Self::isPlaying)
        .Property("time", &Self::m_time)
        .Property("normalizedTime", &Self::normalizedTime, &Self::SetNormalizedTime)
        .Property("totalTime", &Self::totalTime)
        .Property("TotalFrames", &Self::TotalFrames)
        .Method("Init()", [](Self&) {})
        .Method("Play()", &Self::Play)
        .Method("Stop()", &Self::Stop)
        .Method("Reset()", &Self::Reset)
        .Method("SetCountTime(countTime)", &Self::SetCountTime)
        .Method("ManualUpdate(delta, force)", &Self::ManualUpdate)
        .Method("Step(deltaFrames)", &Self::Step)
        .Method("ResetData(other)", [](Self& self, const Self& other) { self.ResetData(other); })
        .Method("ResetData(frames, context, totalFrames)",
                [](Self& self, const std::vector<Frame>& frames, const Context& context, int totalFrames) {
                    self.ResetData(frames, context, totalFrames);
                })
        .Method("InstantiateMaterial()", &Self::InstantiateMaterial)
        .Method("SearchFrame(left, right, frames)",
                [](Self& self, int left, int right, int frames) {
                    // The pointer leads into m_frames and would dangle after ResetData, so the
                    // script receives a copy of the frame, or none.
                    const Frame* found = self.SearchFrame(left, right, frames);
                    return found ? std::optional(*found) : std::nullopt;
                })
        .Method("ApplyToMesh(filter, renderer, frames)", &Self::ApplyToMesh);
}

void ActorAnimationClip::Play() {
    isPlaying = true;
    // Only the time is rewound; currentFrame follows at the next ManualUpdate.
    m_time = 0;
}

void ActorAnimationClip::Stop() {
    isPlaying = false;
    // The time goes to the end, while currentFrame keeps its value. Step depends on that.
    m_time = totalTime();
}

void ActorAnimationClip::Reset() {
    currentFrame = 0;
    m_time = 0;
}

void ActorAnimationClip::ManualUpdate(float delta, bool force) {
    if (!isPlaying || totalTime() == 0) return;
    // Without `force` the time stands still, and the call only derives currentFrame from the
    // present m_time.
    if (force) m_time += m_speed * delta;
    // A looping clip starts again at exactly 0 and drops the overshoot: with a total of 1 second,
    // a time of 1.05 becomes 0, not 0.05.
    if (m_time >= totalTime()) m_loop ? Play() : Stop();
    // After Stop the time equals the total, which in a clip of 10 frames would give frame 10; the
    // clamp keeps it at 9, the last one.
    currentFrame = ToInt(Clamp(m_time * FrameRate, 0.0f, static_cast<float>(m_totalFrames) - 1));
}

void ActorAnimationClip::Step(int deltaFrames) {
    const std::int64_t count = m_totalFrames;
    const std::int64_t frame = currentFrame;
    // Wraps around at both ends. Adding count makes up for the negative remainder of a backward
    // step: from frame 2 of 10, a step of -5 gives (2 - 5 + 10) % 10 = 7. The sum is done in 64
    // bits so that it cannot overflow, and without a frame count there is nothing to wrap at.
    currentFrame = static_cast<int>(count > 0 ? (frame + deltaFrames % count + count) % count : frame + deltaFrames);
    // Ends playback, or the next ManualUpdate would replace the chosen frame with one derived from
    // the time.
    Stop();
}

float ActorAnimationClip::totalTime() const {
    return m_totalFrames > 0 ? static_cast<float>(m_totalFrames) / FrameRate : fallbackTotalTime;
}

float ActorAnimationClip::normalizedTime() const {
    // Avoids a division by zero; a clip without length counts as finished.
    if (totalTime() == 0) return 1;
    const float share = m_time / totalTime();
    // The share is reported but not clamped, so callers can receive values outside 0 to 1.
    if (share < 0 || share > 1) Debug::LogTool::LogWarning("Actor", "Invalid normalized time {}", share);
    return share;
}

void ActorAnimationClip::SetNormalizedTime(float value) {
    // Whole rounds are cut off: 2.25 becomes a quarter of the total, and 1 becomes the start.
    // currentFrame is not changed here.
    m_time = (value - std::trunc(value)) * totalTime();
}

void ActorAnimationClip::ResetData(const std::vector<Frame>& frames, const Context& context, int totalFrames) {
    // Time, current frame and playing state are kept across the change of data. Pointers from
    // SearchFrame become invalid.
    m_frames = frames;
    m_context = context;
    m_totalFrames = totalFrames;
}

Material* ActorAnimationClip::InstantiateMaterial() const {
    if (!m_context.material) return nullptr;
    Material& material = m_context.material->CopyForRenderers();
    // The textures go to the material that CopyForRenderers returns, not directly to the one in
    // the context.
    for (const auto& [name, texture] : m_context.textures) material.SetTexture(name, texture.Get());
    return &material;
}

const ActorAnimationClipFrame* ActorAnimationClip::SearchFrame(int left, int right, int frames) const {
    const auto count = static_cast<int>(m_frames.size());
    // After these two clamps 0 <= left <= right <= count holds for whatever was passed in, so the
    // range below is valid, if perhaps empty. `right` is exclusive.
    left = std::clamp(left, 0, count);
    right = std::clamp(right, left, count);
    const Frame* first = m_frames.data() + left;
    // Finds the first entry that starts after `frames`; the one before it is the entry in effect.
    // With starts of 0, 4 and 9, frame 6 stops at 9 and returns the entry of 4. If even the first
    // entry in the range starts later, or the range is empty, the result is null.
    const Frame* later = std::ranges::upper_bound(first, m_frames.data() + right, frames, {}, &Frame::startFrame);
    return later == first ? nullptr : later - 1;
}

void ActorAnimationClip::ApplyToMesh(MeshSource* filter, const Renderer* renderer, std::optional<int> frames) const {
    if (!filter) return;
    // An explicit frame number takes precedence over currentFrame and does not change it.
    const Frame* frame = SearchFrame(0, static_cast<int>(m_frames.size()), frames.value_or(currentFrame));
    // When no entry has started yet, the mesh is removed so that the previous one does not stay
    // visible; the material is left as it is.
    if (frame) frame->Apply(*filter, renderer);
    else filter->SetSharedMesh(nullptr);
}

} // namespace VEXA::GamePlay
