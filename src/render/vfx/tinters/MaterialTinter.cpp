/*
 * Gathers materials from a renderer, a graphic and further targets into one list, and plays
 * records on all of them. The list is built at the first use and then kept, so the sources and
 * `m_instanceMaterial` must be set before that. A proxy finds such a tinter through the effect's
 * context and plays its own records on it.
 */
#include "render/vfx/tinters/MaterialTinter.h"

#include "engine/canvas/graphics/Graphic.h"
#include "render/vfx/components/IEffectContext.h"
#include "render/vfx/tinters/TinterTargets.h"
#include "ui/windows/UIExtensions.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(MaterialTinter);
ENGINE_REGISTER(MaterialTinterProxy);

void MaterialTinter::Describe(Type<MaterialTinter>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &MaterialTinter::m_tag)
        .Field("m_instanceMaterial", &MaterialTinter::m_instanceMaterial)
        .Field("m_renderer", &MaterialTinter::m_renderer)
        .Field("m_graphic", &MaterialTinter::m_graphic)
        .Field("m_tinterTargets", &MaterialTinter::m_tinterTargets)
        .Field("m_ippParams", &MaterialTinter::m_ippParams)
        .Property("validMaterials", &MaterialTinter::validMaterials)
        .Method("Play(ippParams)",
                [](MaterialTinter& self, const IPPArray<IPPMaterial>& ippParams) { self.Play(ippParams); })
        .Method("DoValidate()", &MaterialTinter::DoValidate);
}

void MaterialTinter::Play(const IPPArray<IPPMaterial>& ippParams, TweenStock* stock) {
    // The records given take the place of the tinter's own for this one play, and `m_ippParams`
    // stays unchanged.
    m_interpolaters.Play(validMaterials(), ippParams.empty() ? m_ippParams : ippParams,
                         m_tag ? std::string_view(*m_tag) : "", stock);
}

void MaterialTinter::DoValidate() {
    // Fills in just the sources that are empty, so one that was assigned stays, and calling this
    // again does no harm.
    if (!m_renderer) m_renderer = GetComponent<Renderer>();
    if (!m_graphic) m_graphic = GetComponent<Graphic>();
    if (!m_tinterTargets) m_tinterTargets = GetComponent<TinterTargets>();
}

const Materials& MaterialTinter::validMaterials() {
    if (m_validMaterials) return *m_validMaterials;
    DoValidate(); // one on an object that has never been active has not been created
    return m_validMaterials.emplace(GatherMaterials());
}

void MaterialTinter::OnCreate() {
    VFXEffectBase::OnCreate();
    DoValidate();
}

// A renderer with the slots A and null, a graphic with B and a further renderer with C give A, B,
// C. Unlike in the batch tinter, a material that comes from two sources is listed twice.
Materials MaterialTinter::GatherMaterials() const {
    Materials materials;
    if (m_renderer) materials = m_instanceMaterial ? m_renderer->OwnMaterials() : m_renderer->SharedMaterials();
    if (m_graphic)
        materials.emplace_back(m_instanceMaterial ? UI::UIExtensions::GetInstanceMaterial(*m_graphic)
                                                  : m_graphic->GetMaterial());
    if (m_tinterTargets) m_tinterTargets->GatherMaterails(materials, m_instanceMaterial);
    // Done last, as each of the three sources can bring in an empty handle.
    std::erase(materials, nullptr);
    return materials;
}

void MaterialTinterProxy::Describe(Type<MaterialTinterProxy>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &MaterialTinterProxy::m_tag)
        .Field("m_ippParams", &MaterialTinterProxy::m_ippParams)
        .Property("m_tinter", &MaterialTinterProxy::m_driven);
}

void MaterialTinterProxy::Restart(IEffectContext* point) {
    // The tinter is looked up only when `ChangePoint` returns true; otherwise the one found before
    // is played again. Without a context there is none.
    if (ChangePoint(point)) m_driven = point ? point->GetMaterialTinter(m_tag) : nullptr;
    if (!m_driven) return;
    // The proxy passes its own stock along, whereas the tinter's own start passes none.
    m_driven->Play(m_ippParams, &m_stock);
    TakeOver();
}

} // namespace VEXA::VFX
