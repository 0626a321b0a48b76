#pragma once

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"

namespace Engine {

/// A drawable with slots for materials. A subclass supplies the geometry:
///
///     Bounds Ribbon::WorldBounds() const { return m_mesh->GetBounds().Transformed(GetTransform().LocalToWorld()); }
///     void Ribbon::AddDraws(DrawList& list) {
///         list.Add({m_mesh.Get(), m_mesh->AllTriangles(), SharedMaterial(), PropertiesInUse()});
///     }
class Renderer : public Drawable {
public:
    /// The material as it is, which other renderers may be drawing with too. None for an empty or missing slot.
    Material* SharedMaterial(std::size_t slot = 0) const;
    const std::vector<Handle<Material>>& SharedMaterials() const { return m_materials; }

    /// Sets the first slot.
    void SetSharedMaterial(Material* material);
    void SetSharedMaterials(std::vector<Handle<Material>> materials);

    /// A material that was made for this renderer: the first time, the one in the slot is replaced by a copy, which
    /// is then the shared material as well. None for an empty or missing slot.
    Material* OwnMaterial(std::size_t slot = 0);
    const std::vector<Handle<Material>>& OwnMaterials();

    /// Values that hold over those of the materials, for this renderer alone. One that has any is not batched.
    PropertyBlock& Properties();

    static void Describe(Type<Renderer>& type);

protected:
    /// None while there are no such values.
    const PropertyBlock* PropertiesInUse() const;

    // Overrides must call these.
    void OnCreate() override { HoldCopies(); }
    void TearDown() override;

private:
    void HoldCopies();
    void ReleaseUnusedCopies();

    std::vector<Handle<Material>> m_materials;

    /// A copy stays here when it leaves its slot, as it may be put back; it goes when another is made.
    std::vector<Handle<Material>> m_heldCopies;
    std::shared_ptr<PropertyBlock> m_properties;
};

} // namespace Engine
