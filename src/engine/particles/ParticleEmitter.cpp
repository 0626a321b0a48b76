/*
 * Emits particles, moves them and ends them. Once a frame, in the animation phase, the ticker
 * calls `Advance` on the emitters that `OnEnable` has put on its list. `Advance` first moves the
 * living, then has the bursts and the rate pay out what is due; all births pass through `Emit`,
 * which keeps the cap. Particles are stored in simulation space, so `NewParticle` converts births
 * to it and `Move` converts gravity. `Play`, `Pause` and `Stop` spread over the emitters below,
 * while `PlayAlone` and `StopAlone` change a single one.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

/// For one emitter, whatever it asks for.
constexpr int MostParticles = 100'000;

// A single number fills both bounds, so 3 reads as 3 to 3. A list needs exactly two entries.
bool ReadRange(const Value& value, FloatRange& range) {
    if (value.Read(range.min)) return value.Read(range.max);
    ValueList bounds;
    return value.ReadList(bounds) && bounds.size() == 2 && bounds[0].Read(range.min) && bounds[1].Read(range.max);
}

} // namespace

/// Advances the emitters of active objects once a frame. That runs no hooks, so the list cannot change meanwhile.
class ParticleEmitter::Ticker final : public Service {
public:
    std::vector<ParticleEmitter*> emitters;
    // Default-constructed, so every run hands out the same sequence of seeds, in the order in
    // which emitters are created.
    std::mt19937 seeds;

private:
    void Run(FramePhase phase) override {
        if (phase != FramePhase::Animation) return;
        for (ParticleEmitter* emitter : emitters) emitter->Advance(Time::DeltaTime());
    }
};

ENGINE_REGISTER_ENUM(ParticleEmitter::Space, Local, World, Custom);
ENGINE_REGISTER_ENUM(ParticleEmitter::Scaling, Own, Hierarchy);
ENGINE_REGISTER(FloatRange);
ENGINE_REGISTER(ParticleBurst);
ENGINE_REGISTER(ParticleEmitter);

void FloatRange::Describe(Type<FloatRange>& type) {
    type.ReadAlso(&ReadRange).Field("min", &FloatRange::min).Field("max", &FloatRange::max);
}

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleEmitter::Describe(Type<ParticleEmitter>& type) {
    using Self = ParticleEmitter;
    type.Base<Component>()
        .Field("playAutomatically", &Self::playAutomatically)
        .Field("duration", &Self::duration)
        .Field("loop", &Self::loop)
        .Field("rate", &Self::rate)
        .Field("bursts", &Self::bursts)
        .Field("maxParticles", &Self::maxParticles)
        .Field("shape", &Self::shape)
        .Field("lifetime", &Self::lifetime)
        .Field("speed", &Self::speed)
        .Field("size", &Self::size)
        .Field("rotation", &Self::rotation)
        .Field("spin", &Self::spin)
        .Field("color", &Self::color)
        .Field("secondColor", &Self::secondColor)
        .Field("gravity", &Self::gravity)
        .Field("drag", &Self::drag)
        .Field("simulationSpeed", &Self::simulationSpeed)
        .Field("space", &Self::space)
        .Field("customSpace", &Self::customSpace)
        .Field("scaling", &Self::scaling)
        .Property("isEmitting", &Self::IsEmitting)
        .Property("isPaused", &Self::IsPaused)
        .Property("cycleTime", &Self::CycleTime, &Self::SetCycleTime)
        .Property("particleCount", [](Self& self) { return self.m_particles.size(); })
        .Method("Play()", &Self::Play)
        .Method("Pause()", &Self::Pause)
        .Method("Stop(clear = false)", &Self::Stop)
        .Method("Emit(count)", &Self::Emit)
        .Method("Advance(seconds)", &Self::Advance);
}

template <class Work>
void ParticleEmitter::WithThoseBelow(Work work) {
    GetSceneObject().Search(SceneObject::Scope::Down, false, [&work](Component& component) {
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(&component)) work(*emitter);
        // False for each component, so that the first emitter found does not end the search.
        return false;
    });
}

void ParticleEmitter::Play() {
    WithThoseBelow([](ParticleEmitter& emitter) { emitter.PlayAlone(); });
}

void ParticleEmitter::Pause() {
    WithThoseBelow([](ParticleEmitter& emitter) { emitter.m_isPaused = true; });
}

void ParticleEmitter::Stop(bool clear) {
    WithThoseBelow([clear](ParticleEmitter& emitter) { emitter.StopAlone(clear); });
}

void ParticleEmitter::Emit(int count) {
    // With a cap of 100 and 90 alive, a request for 20 yields 10. The room is negative if the cap
    // was lowered below the number alive; then nothing is made and nothing removed.
    count = std::min(count, Clamp(maxParticles, 0, MostParticles) - static_cast<int>(m_particles.size()));
    if (count <= 0) return;
    const Matrix4 localToWorld = LocalToWorld();
    // A particle that draws no lifetime is dropped, which keeps `Particle::Age` from dividing by
    // zero.
    for (int i = 0; i < count; ++i)
        if (const Particle particle = NewParticle(localToWorld); particle.lifetime > 0) m_particles.push_back(particle);
}

void ParticleEmitter::Advance(float seconds) {
    seconds *= simulationSpeed;
    // The scaled time is what counts, so a `simulationSpeed` of 0 freezes the emitter like a
    // pause. NaN would pass the comparison, hence the test for a finite number.
    if (m_isPaused || seconds <= 0 || !std::isfinite(seconds)) return;
    // Moving comes before emitting, so that newborn particles stay at their birth position, with
    // their whole lifetime, until the next step.
    if (!m_particles.empty()) Move(seconds);
    if (m_isEmitting) EmitWhatIsDue(seconds);
}

Vector3 ParticleEmitter::Scale() const {
    return scaling == Scaling::Own ? GetTransform().LocalScale() : GetTransform().WorldScale();
}

Matrix4 ParticleEmitter::SimulationToWorld() const {
    if (space == Space::World) return Matrix4(1);
    return space == Space::Custom && customSpace ? customSpace->LocalToWorld() : LocalToWorld();
}

// The inverse of `SimulationToWorld`; the two must treat each space and scaling alike.
Vector3 ParticleEmitter::ToSimulationSpace(Vector3 world) const {
    if (space == Space::World) return world;
    if (space == Space::Custom && customSpace) return customSpace->ToLocalPoint(world);
    const Transform& transform = GetTransform();
    if (scaling == Scaling::Hierarchy) return transform.ToLocalPoint(world);
    // Undoes `Compose` in reverse order: position, rotation, then scale. The conjugate of a unit
    // quaternion is its inverse.
    const Vector3 scaled = glm::conjugate(transform.Rotation()) * (world - transform.Position());
    // With a bool vector, `mix` selects instead of blending: an axis whose scale is 0 yields 0,
    // not the infinity or NaN of the division.
    return glm::mix(scaled / Scale(), Vector3(0), glm::equal(Scale(), Vector3(0)));
}

void ParticleEmitter::OnCreate() {
    // Replaces the fixed seed of the member's default, with which emitters of equal settings would
    // throw the same dice.
    m_dice = ParticleDice(static_cast<std::uint32_t>(Services::Use<Ticker>().seeds()));
}

void ParticleEmitter::OnEnable() {
    Services::Use<Ticker>().emitters.push_back(this);
    if (playAutomatically) PlayAlone();
}

void ParticleEmitter::OnDisable() {
    // The list holds raw pointers. `Component` runs the two hooks in turn, and this one also
    // before destruction, so an emitter is listed once at most and gone before it dies.
    std::erase(Services::Use<Ticker>().emitters, this);
    StopAlone(true);
}

void ParticleEmitter::PlayAlone() {
    // A paused emitter only loses its pause: the second exchange is then skipped, so one whose
    // emission had ended before the pause does not start again. One that is already emitting keeps
    // its cycle time.
    if (std::exchange(m_isPaused, false) || std::exchange(m_isEmitting, true)) return;
    m_time = 0;
    m_owed = 0;
}

void ParticleEmitter::StopAlone(bool clear) {
    m_isEmitting = false;
    m_isPaused = false;
    if (clear) m_particles.clear();
}

void ParticleEmitter::Move(float seconds) {
    // The same for all particles, so it is converted once a step.
    const Vector3 pull = ToSimulationVector(gravity) * seconds;
    // The exponential makes drag independent of the frame rate: at a drag of 1, one step of a
    // second keeps 0.37 of the velocity, and so do two of half a second, at 0.61 each.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : m_particles) {
        // Velocity first: the position then advances with the new one.
        particle.velocity = particle.velocity * kept + pull;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.remainingLifetime -= seconds;
    }
    // Keeps the order of the survivors, on which the promise of `Particles` rests that the oldest
    // come first.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleEmitter::EmitWhatIsDue(float seconds) {
    const float from = std::exchange(m_time, m_time + seconds);
    EmitBursts(from, m_time);

    float whole = 0;
    // Fractions carry over: at a rate of 10, a step of 0.25 owes 2.5, so 2 are emitted and 0.5 is
    // kept; the next step makes that 3. Without `loop` only time within the cycle counts: from 0.9
    // of a duration of 1, the same step pays for 0.1. Particles that the cap turns away are not
    // owed again.
    m_owed = std::modf(m_owed + rate * (loop ? seconds : Clamp(duration - from, 0.0f, seconds)), &whole);
    Emit(ToInt(whole));

    if (m_time < duration) return;
    // A cycle without length cannot repeat; `fmod` by 0 would turn the time into NaN.
    m_isEmitting = loop && duration > 0;
    if (!m_isEmitting) return;
    // With a duration of 1, a step of 0.25 from 0.9 reaches 1.15 and wraps to 0.15. The bursts of
    // the new cycle's first 0.15 seconds are due in this same step.
    m_time = std::fmod(m_time, duration);
    EmitBursts(0, m_time);
}

// The end is excluded, so a burst on the border of two steps fires only in the later one, and one
// at 0 fires in the first step.
void ParticleEmitter::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

Particle ParticleEmitter::NewParticle(const Matrix4& localToWorld) {
    const auto draw = [this](FloatRange range) { return m_dice.Between(range.min, range.max); };
    const EmissionShape::Birth birth = shape.Choose(m_dice);
    // Braced initialisers are evaluated in order, so reordering these fields changes what a given
    // seed produces. The second colour takes a throw only if there is one.
    Particle particle{.position = birth.position,
                      .velocity = birth.direction * draw(speed),
                      .color = secondColor ? Lerp(color, *secondColor, draw({0, 1})) : color,
                      .size = draw(size),
                      .rotation = draw(rotation),
                      .spin = draw(spin),
                      .lifetime = draw(lifetime)};
    particle.remainingLifetime = particle.lifetime;
    // In local space the birth is already in simulation space.
    if (space == Space::Local) return particle;
    particle.position = ToSimulationSpace(ApplyToPoint(localToWorld, particle.position));
    // A fourth component of 0 leaves out the translation: a velocity is turned and scaled, not
    // shifted.
    particle.velocity = ToSimulationVector(Vector3(localToWorld * Vector4(particle.velocity, 0)));
    return particle;
}

Matrix4 ParticleEmitter::LocalToWorld() const {
    const Transform& transform = GetTransform();
    if (scaling == Scaling::Hierarchy) return transform.LocalToWorld();
    // Built anew, because the transform's own matrix would bring in the scale of the ancestors.
    return Compose(transform.Position(), transform.Rotation(), Scale());
}

Vector3 ParticleEmitter::ToSimulationVector(Vector3 world) const {
    // The difference of two converted points cancels the translation and leaves rotation and
    // scale.
    return ToSimulationSpace(world) - ToSimulationSpace(Vector3(0));
}

} // namespace Engine
