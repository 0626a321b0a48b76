#pragma once

#include "engine/particles/EmissionShape.h"
#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Each particle draws its own value from this. Content and scripts give one number, or `[min, max]`.
struct FloatRange {
    float min = 0;
    float max = 0;

    static void Describe(Type<FloatRange>& type);
};

/// So many particles at once, that many seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;

    static void Describe(Type<ParticleBurst>& type);
};

/// Makes particles and moves them with the engine's time; the `ParticleRenderer` beside it draws them.
/// Deactivating its object ends them all.
class ParticleEmitter final : public Component {
public:
    /// What live particles move with: the emitter, nothing, or `customSpace`.
    enum class Space { Local, World, Custom };

    /// Whose scale stretches the shape and the particles: the emitter's own, or that of its ancestors as well.
    enum class Scaling { Own, Hierarchy };

    // These three also reach the emitters of the active objects below.

    /// Goes on after a pause. Otherwise it emits, from the start of a cycle unless it does so already.
    void Play();

    /// Holds the emission and the particles where they are.
    void Pause();

    /// Ends the emission and a pause. Unless they are cleared, the particles finish their lives.
    void Stop(bool clear = false);

    bool IsEmitting() const { return m_isEmitting; }
    bool IsPaused() const { return m_isPaused; }

    /// Seconds into the cycle.
    float CycleTime() const { return m_time; }
    void SetCycleTime(float seconds) { m_time = seconds; }

    /// As many of them as `maxParticles` leaves room for.
    void Emit(int count);

    /// What every frame does; `simulationSpeed` applies.
    void Advance(float seconds);

    /// Oldest first. They may be changed in place, and are valid until the next `Emit` or `Advance`.
    std::span<Particle> Particles() { return m_particles; }

    /// By the scaling; negative along a mirrored axis.
    Vector3 Scale() const;
    Matrix4 SimulationToWorld() const;
    Vector3 ToSimulationSpace(Vector3 world) const;

    bool CanBeDisabled() const override { return false; }

    static void Describe(Type<ParticleEmitter>& type);

    /// It plays whenever its object becomes active.
    bool playAutomatically = true;

    /// The length of a cycle. Without `loop` the emission ends after one.
    float duration = 1;
    bool loop = false;

    /// Particles a second, beside the bursts.
    float rate = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    EmissionShape shape;

    // What a particle is born with. Its colour lies between the two, if there is a second.
    FloatRange lifetime{1, 1};
    FloatRange speed;
    FloatRange size{1, 1};
    FloatRange rotation;
    FloatRange spin;
    Color color = Color::White();
    std::optional<Color> secondColor;

    /// In the world, whatever the space.
    Vector3 gravity{};

    /// A particle loses speed in proportion to what it has: at 1, nearly two thirds in a second.
    float drag = 0;

    float simulationSpeed = 1;
    Space space = Space::Local;

    /// None stands for the emitter's own transform.
    Handle<Transform> customSpace;
    Scaling scaling = Scaling::Hierarchy;

private:
    class Ticker;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class Work>
    void WithThoseBelow(Work work);

    void PlayAlone();
    void StopAlone(bool clear);
    void Move(float seconds);
    void EmitWhatIsDue(float seconds);
    void EmitBursts(float from, float to);
    Particle NewParticle(const Matrix4& localToWorld);
    Matrix4 LocalToWorld() const;
    Vector3 ToSimulationVector(Vector3 world) const;

    std::vector<Particle> m_particles;
    ParticleDice m_dice{0};
    float m_time = 0;

    /// The part of a particle that the rate has not yet paid out.
    float m_owed = 0;
    bool m_isEmitting = false;
    bool m_isPaused = false;
};

} // namespace Engine
