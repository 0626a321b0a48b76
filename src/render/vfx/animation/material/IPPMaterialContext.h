#pragma once

#include "engine/base/Service.h"
#include "engine/graphics/values/PropertyId.h"

#include <map>

namespace Engine {
class Material;
}

namespace VEXA::VFX {

/// The state that a shader keyword must have while a record plays.
struct IPPVariantToggle {
    Engine::PropertyId keyword;
    bool enable = false;

    auto operator<=>(const IPPVariantToggle&) const = default;

    static void Describe(Engine::Type<IPPVariantToggle>& type);
};

struct IPPVariantKey {
    Engine::InstanceId materialId = 0;
    std::vector<IPPVariantToggle> toggles;

    auto operator<=>(const IPPVariantKey&) const = default;
};

struct IPPPropKey {
    Engine::InstanceId materialId = 0;
    Engine::PropertyId propName;

    auto operator<=>(const IPPPropKey&) const = default;
};

/// Lets the latest of the plays on one property of one material have the last word in each frame.
class IPPMaterialPriorityStack {
public:
    int NextPriority() { return m_linearPriority++; }

    /// Whether a play may write now: not after one of a higher priority has done so in this frame.
    bool Override(int priority);

private:
    int m_linearPriority = 0;
    int m_currentFrame = 0;
    int m_currentPriority = 0;
};

/// What all plays on materials share. An entry stays for as long as its material does.
class IPPMaterialContextCache final : public Engine::Service {
public:
    /// How many plays need a variant, and the state of each of its keywords before the first of them.
    struct KeywordUse {
        int count = 0;
        std::vector<bool> wasEnabled;
    };

    static const std::shared_ptr<IPPMaterialPriorityStack>& GetPriorityStack(const IPPPropKey& key);
    static std::map<IPPVariantKey, KeywordUse>& KeywordRefCount() { return Get().m_keywordRefCount; }
    static void Clear();

private:
    static IPPMaterialContextCache& Get() { return Engine::Services::Use<IPPMaterialContextCache>(); }

    void Trim() override;

    std::map<IPPVariantKey, KeywordUse> m_keywordRefCount;
    std::map<IPPPropKey, std::shared_ptr<IPPMaterialPriorityStack>> m_priorityStack;
    std::size_t m_trimSize = 0;
};

/// One play's claim on a property and on a set of keywords of a material.
class IPPMaterialContext {
public:
    /// Starts a play, which outranks all earlier ones. The next play of the record begins on the same context.
    void Begin(const Engine::Material& material, Engine::PropertyId propName,
               const std::vector<IPPVariantToggle>& toggles);

    /// Whether the play may write now.
    bool Override() const { return m_enabled && m_stack->Override(m_priority); }
    void Disable() { m_enabled = false; }

    const IPPVariantKey& Variant() const { return m_variant; }

private:
    IPPVariantKey m_variant;
    std::shared_ptr<IPPMaterialPriorityStack> m_stack;
    int m_priority = 0;
    bool m_enabled = false;
};

} // namespace VEXA::VFX
