#pragma once

#include "core/util/Layers.h"
#include "engine/scene/Transform.h"

namespace VEXA::VFX {

/// A label that plays share, so that their time scale can be set together. None is a label like any other.
using EffectTag = std::optional<std::string_view>;

/// Which effect to play, and where.
struct EffectPlayParam {
    struct Sorting {
        Layers::SortingLayer layer;
        int order;
    };

    EffectPlayParam() = default;
    EffectPlayParam(const EffectPlayParam&) = default;
    EffectPlayParam& operator=(const EffectPlayParam&) = default;
    virtual ~EffectPlayParam() = default;

    /// What the effect manager's sorting hook is told.
    virtual Sorting GetSorting() const { return {Layers::SortingLayer::MidActor, 0}; }
    std::string ToString() const;

    static void Describe(Engine::Type<EffectPlayParam>& type);

    std::string name;

    /// Without one the instance stays where it is, and the next three are not used.
    Engine::Handle<Engine::Transform> target;

    /// In the target's space.
    Engine::Vector3 localPosition{};

    // The instance's own, which combine with the target's only when it is bound.
    Engine::Vector3 localRotation{};
    Engine::Vector3 localScale{1};

    /// The instance plays until it is stopped, whatever its duration.
    bool dontStop = false;

    /// The instance becomes a child of the target.
    bool bind = false;
    std::optional<std::string> tag = "";
};

} // namespace VEXA::VFX

/// A play that chooses its own sorting.
struct EffectPlayParamEx final : VEXA::VFX::EffectPlayParam {
    Sorting GetSorting() const override { return {sortingLayer, orderInLayer}; }

    static void Describe(Engine::Type<EffectPlayParamEx>& type);

    Layers::SortingLayer sortingLayer = Layers::SortingLayer::Default;
    int orderInLayer = 0;
};
