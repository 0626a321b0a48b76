/*
 * Decides which of several plays on one material property may write. `Begin` fetches the stack
 * that they share and draws a number above all earlier ones, and `Override` compares it at each
 * write. The cache holds the stacks by material and property, and drops those whose material is
 * gone.
 */
#include "render/vfx/animation/material/IPPMaterialContext.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Material.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(IPPVariantToggle);

void IPPVariantToggle::Describe(Type<IPPVariantToggle>& type) {
    type.Field("keyword", &IPPVariantToggle::keyword).Field("enable", &IPPVariantToggle::enable);
}

bool IPPMaterialPriorityStack::Override(int priority) {
    // A new frame forgets the last winner, so an older play can write again once the later one has
    // ended.
    if (m_currentFrame == 0 || m_currentFrame != Time::FrameCount()) {
        m_currentFrame = Time::FrameCount();
        m_currentPriority = 0;
    }
    // After priority 3 has written, 1 is refused for the rest of the frame. An equal priority
    // passes, so one play may write repeatedly.
    if (m_currentPriority > priority) return false;
    m_currentPriority = priority;
    return true;
}

const std::shared_ptr<IPPMaterialPriorityStack>& IPPMaterialContextCache::GetPriorityStack(const IPPPropKey& key) {
    IPPMaterialContextCache& cache = Get();
    // Trimming comes before the lookup, so it cannot remove the entry whose reference is returned.
    if (cache.m_priorityStack.size() > cache.m_trimSize) cache.Trim();
    auto& stack = cache.m_priorityStack[key];
    if (!stack) stack = std::make_shared<IPPMaterialPriorityStack>();
    return stack;
}

void IPPMaterialContextCache::Clear() {
    Get().m_keywordRefCount.clear();
    Get().m_priorityStack.clear();
}

void IPPMaterialContextCache::Trim() {
    const auto isOrphan = [](const auto& entry) { return !FindObject(entry.first.materialId); };
    std::erase_if(m_keywordRefCount, isOrphan);
    std::erase_if(m_priorityStack, isOrphan);
    // With 3 stacks left, the next trim waits for more than 6, which keeps the full scans rare.
    m_trimSize = 2 * m_priorityStack.size();
}

void IPPMaterialContext::Begin(const Material& material, PropertyId propName,
                               const std::vector<IPPVariantToggle>& toggles) {
    m_variant.materialId = material.Id();
    m_variant.toggles = toggles;
    // The shared pointer keeps the stack usable for this play even after the cache has dropped its
    // entry.
    m_stack = IPPMaterialContextCache::GetPriorityStack({material.Id(), propName});
    m_priority = m_stack->NextPriority();
    m_enabled = true;
}

} // namespace VEXA::VFX
