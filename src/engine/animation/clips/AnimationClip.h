#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/PropertyPath.h"
#include "engine/assets/Asset.h"

namespace Engine {

class Transform;

/// Curves that drive described fields and properties of a hierarchy; a `ClipPlayer` or an `Animator` plays it.
class AnimationClip final : public Asset {
public:
    /// One number, whole number or flag over time. A flag is set from 0.5 up.
    struct Track {
        Track();

        /// What the track drives below `root`, if it is there.
        Object* FindTarget(Transform& root) const;

        static void Describe(Type<Track>& type);

        /// The object by its path of names; empty for the root.
        std::string path;

        /// A class of component, by default the transform, or `SceneObject` for the object itself.
        const TypeInfo* component;

        /// See `PropertyPath`.
        std::string property;
        Curve curve;
    };

    /// As authored, or else up to the last key.
    float Length() const { return m_length.value_or(0); }
    bool Loops() const { return m_loop; }
    const std::vector<Track>& Tracks() const { return m_tracks; }

    /// Writes the value that the track of that index has at `time`.
    void Apply(std::size_t track, Object& target, float time) const;

    static void Describe(Type<AnimationClip>& type);

private:
    void OnLoad(Bytes) override;

    std::vector<Track> m_tracks;
    std::vector<PropertyPath> m_properties;
    std::optional<float> m_length;
    bool m_loop = false;
};

} // namespace Engine
