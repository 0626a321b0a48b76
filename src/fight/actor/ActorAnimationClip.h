#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "fight/actor/IAnimState.h"

namespace VEXA::GamePlay {

/// One picture of a clip. It shows from the frame number `startFrame` until the next one takes over.
struct ActorAnimationClipFrame {
    Engine::Handle<Engine::Mesh> mesh;
    Engine::Handle<Engine::Texture> texture;
    int startFrame = 0;

    /// An optional look-up table for its colours.
    Engine::Handle<Engine::Texture> lut;

    /// The textures go into the renderer's shared material.
    void Apply(Engine::MeshSource& filter, const Engine::Renderer* renderer) const;

    /// The part of `Apply` that turns the look-up table on or off.
    void ApplyExtends(const Engine::Renderer* renderer) const;

    static void Describe(Engine::Type<ActorAnimationClipFrame>& type);
};

/// What a clip is drawn with: a material, and the textures that it needs beside those of the frames.
struct ActorAnimationClipContext {
    struct TextureEntry {
        Engine::PropertyId propertyName;
        Engine::Handle<Engine::Texture> texture;

        bool operator==(const TextureEntry&) const = default;

        static void Describe(Engine::Type<TextureEntry>& type);
    };

    Engine::Handle<Engine::Material> material;
    std::vector<TextureEntry> textures;

    bool Compare(const ActorAnimationClipContext& context) const {
        return material == context.material && textures == context.textures;
    }

    static void Describe(Engine::Type<ActorAnimationClipContext>& type);
};

/// An animation of ready-made frames, and the state of playing it. It moves only by `ManualUpdate`.
class ActorAnimationClip final : public IAnimState {
public:
    using Frame = ActorAnimationClipFrame;
    using Context = ActorAnimationClipContext;

    static constexpr int FrameRate = 60;

    /// From the start.
    void Play();

    /// At the end.
    void Stop();
    void Reset();
    void SetCountTime(float countTime) { m_time = countTime; }

    /// Without `force` the time stays, and only the frame is worked out anew. At its end a looping clip begins again
    /// from exactly 0, so it never reads as finished; any other stops there.
    void ManualUpdate(float delta, bool force);

    /// Stops, and moves that many frames either way and around the ends.
    void Step(int deltaFrames);

    int TotalFrames() const { return m_totalFrames; }
    float totalTime() const;
    float time() const override { return m_time; }

    /// 1 for a clip without length. A value outside 0 to 1 is logged.
    float normalizedTime() const override;

    /// Takes only the fraction of `value`.
    void SetNormalizedTime(float value);

    float speed() const override { return m_speed; }
    void SetSpeed(float speed) override { m_speed = speed; }

    /// Takes over what there is to show. Whether it loops, the fallback time and the state of play stay its own.
    void ResetData(const ActorAnimationClip& other) { ResetData(other.m_frames, other.m_context, other.m_totalFrames); }
    void ResetData(const std::vector<Frame>& frames, const Context& context, int totalFrames);

    /// A copy of the context's material with its textures set, which goes with the last renderer that it is given to.
    /// None without a material.
    Engine::Material* InstantiateMaterial() const;

    /// Among the stored frames from `left` up to `right`, the one that shows at that frame number, or none.
    const Frame* SearchFrame(int left, int right, int frames) const;

    /// Shows that frame number, by default the current one. Where there is no frame, nothing is drawn.
    void ApplyToMesh(Engine::MeshSource* filter, const Engine::Renderer* renderer,
                     std::optional<int> frames = {}) const;

    static void Describe(Engine::Type<ActorAnimationClip>& type);

    /// The length in seconds of a clip that has no frame count.
    float fallbackTotalTime = 0;
    int currentFrame = 0;
    bool isPlaying = false;

private:
    /// In order of their `startFrame`.
    std::vector<Frame> m_frames;
    int m_totalFrames = 0;
    Context m_context;
    bool m_loop = true;

    float m_speed = 1;
    float m_time = 0;
};

} // namespace VEXA::GamePlay
