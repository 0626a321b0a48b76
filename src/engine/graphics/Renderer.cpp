/*
 * Manages a renderer's material slots and the copies made for it alone. `OwnMaterial` swaps a
 * shared material for a counted copy; `HoldCopies` then adds this renderer to the count of each
 * copy in its slots, and `ReleaseUnusedCopies` takes it off those no longer there, destroying a
 * copy that nobody holds. `m_heldCopies` records what this renderer has counted, so each copy
 * counts once however many slots it fills.
 */
#include "engine/graphics/Renderer.h"

#include "engine/base/types/Type.h"

namespace Engine {
namespace {

bool Contains(const std::vector<Handle<Material>>& materials, Handle<Material> material) {
    return std::ranges::find(materials, material) != materials.end();
}

} // namespace

ENGINE_REGISTER(Renderer);

void Renderer::Describe(Type<Renderer>& type) {
    type.Base<Drawable>()
        .Field("materials", &Renderer::m_materials, &Renderer::SetSharedMaterials)
        .Property(
            "sharedMaterial", [](Renderer& self) { return self.SharedMaterial(); }, &Renderer::SetSharedMaterial)
        .Property("ownMaterial", [](Renderer& self) { return self.OwnMaterial(); })
        .Property("ownMaterials", &Renderer::OwnMaterials)
        .Property("properties", [](Renderer& self) {
            // Called for its effect: it creates the block if need be, so the pointer returned is
            // never null.
            self.Properties();
            return self.m_properties;
        });
}

Material* Renderer::SharedMaterial(std::size_t slot) const {
    return slot < m_materials.size() ? m_materials[slot].Get() : nullptr;
}

void Renderer::SetSharedMaterial(Material* material) {
    if (m_materials.empty()) m_materials.emplace_back();
    // A copy replaced here stays in `m_heldCopies` until `OwnMaterial` or `TearDown` next releases
    // what is unused.
    m_materials.front() = material;
    HoldCopies();
}

void Renderer::SetSharedMaterials(std::vector<Handle<Material>> materials) {
    m_materials = std::move(materials);
    HoldCopies();
}

Material* Renderer::OwnMaterial(std::size_t slot) {
    Material* shared = SharedMaterial(slot);
    // A copy owned by another renderer is copied again. If A and B both hold A's copy, its count
    // is 2; B asking for its own leaves A's at 1 and gets a new one.
    if (!shared || shared->m_ownedBy == Id()) return shared;

    Material& copy = shared->CopyForRenderers();
    copy.m_ownedBy = Id();
    m_materials[slot] = copy;
    HoldCopies();
    ReleaseUnusedCopies();
    return &copy;
}

const std::vector<Handle<Material>>& Renderer::OwnMaterials() {
    for (std::size_t slot = 0; slot < m_materials.size(); ++slot) OwnMaterial(slot);
    return m_materials;
}

PropertyBlock& Renderer::Properties() {
    if (!m_properties) m_properties = std::make_shared<PropertyBlock>();
    return *m_properties;
}

const PropertyBlock* Renderer::PropertiesInUse() const {
    // An empty block counts as none.
    return m_properties && !m_properties->IsEmpty() ? m_properties.get() : nullptr;
}

void Renderer::TearDown() {
    Drawable::TearDown();
    // The slots must be emptied first, or the release below would find every copy still in use.
    m_materials.clear();
    ReleaseUnusedCopies();
}

void Renderer::HoldCopies() {
    for (const Handle<Material> material : m_materials) {
        // Materials without a count are not the renderers' to destroy, and are never held.
        if (!material || !material->m_rendererCount || Contains(m_heldCopies, material)) continue;
        ++*material->m_rendererCount;
        m_heldCopies.push_back(material);
    }
}

void Renderer::ReleaseUnusedCopies() {
    std::erase_if(m_heldCopies, [this](Handle<Material> copy) {
        if (Contains(m_materials, copy)) return false;
        // A copy already destroyed elsewhere has an empty handle and is simply forgotten.
        if (copy && --*copy->m_rendererCount == 0) copy->DestroyNow();
        return true;
    });
}

} // namespace Engine
