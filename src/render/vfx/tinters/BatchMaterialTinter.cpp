/*
 * Finds the distinct materials under an object and hands them to a set of interpolaters. Each
 * tinter gathers its own list at the first use, after making copies if it is told to. For a tag,
 * the lists of its tinters are merged into one union, which is cached in a service that all
 * tinters and proxies share. Creating or destroying a tinter drops the union of its tag, so that
 * the next lookup merges afresh.
 */
#include "render/vfx/tinters/BatchMaterialTinter.h"

#include "engine/graphics/Renderer.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

struct Unions final : Service {
    static auto& ByTag() { return Services::Use<Unions>().byTag; }

    // The transparent comparison lets a tag be looked up by `string_view` without building a
    // string. Adding or erasing other tags leaves a pointer to one of these lists valid.
    std::map<std::string, Materials, std::less<>> byTag;
};

// Skips empty slots and keeps the order of first appearance: A, B and then B, null, C give A, B,
// C.
void AddDistinct(Materials& distinct, const Materials& further) {
    for (const Handle<Material> material : further)
        if (material && std::ranges::find(distinct, material) == distinct.end()) distinct.push_back(material);
}

} // namespace

ENGINE_REGISTER(BatchMaterialTinter);
ENGINE_REGISTER(BatchMaterialTinterProxy);

void BatchMaterialTinter::Describe(Type<BatchMaterialTinter>& type) {
    using Self = BatchMaterialTinter;
    const auto getDistinctMaterials = [](std::string_view tag) {
        const Materials* materials = GetDistinctMaterials(tag);
        return materials ? std::optional(*materials) : std::nullopt;
    };
    DescribeRegistry(type)
        .Field("m_tag", &Self::m_tag)
        .Field("m_instanceMaterial", &Self::m_instanceMaterial)
        .Field("m_target", &Self::m_target)
        .Field("m_ippParams", &Self::m_ippParams)
        .Property("distinctMaterials", &Self::distinctMaterials)
        .Method("Play(ippParams)", &Self::Play)
        .Method("Stop(ippParams)", [](Self& self, const IPPArray<IPPMaterial>& ippParams) { self.Stop(ippParams); })
        .Method("BuildMaterials()", &Self::BuildMaterials)
        .Method("DoValidate()", &Self::DoValidate)
        .Static("InstantiateMaterials(target)", &Self::InstantiateMaterials)
        .Static("GetDistinctMaterials(tag)", getDistinctMaterials)
        .Static("ClearDistinctMaterials()", &Self::ClearDistinctMaterials);
}

void BatchMaterialTinter::Play(const IPPArray<IPPMaterial>& ippParams) {
    // Remembered for `Stop`, which compares records by value. After a `Play` with none, it is
    // `m_ippParams` that `Stop` has to be given.
    m_workingParamList = ippParams.empty() ? m_ippParams : ippParams;
    m_interpolaters.Play(distinctMaterials(), m_workingParamList);
}

void BatchMaterialTinter::Stop(const IPPArray<IPPMaterial>& ippParams) {
    if (ippParams == m_workingParamList) m_interpolaters.Stop();
}

void BatchMaterialTinter::BuildMaterials() {
    // The target is dereferenced below, and creation may not have filled it in yet.
    DoValidate();
    // Copies come before gathering, or the list would hold materials that the renderers have just
    // given up.
    if (m_instanceMaterial) InstantiateMaterials(GetSceneObject());
    Materials& materials = m_distinctMaterials.emplace();
    for (const Renderer* renderer : m_target->GetComponentsInChildren<Renderer>(true))
        AddDistinct(materials, renderer->SharedMaterials());
}

const Materials& BatchMaterialTinter::distinctMaterials() {
    // The optional tells "not gathered yet" from "gathered, but empty", so an object without
    // materials is not searched at every call.
    if (!m_distinctMaterials) BuildMaterials();
    return *m_distinctMaterials;
}

void BatchMaterialTinter::DoValidate() {
    if (!m_target) m_target = GetSceneObject();
}

void BatchMaterialTinter::InstantiateMaterials(const SceneObject& target) {
    // From original to copy, across all renderers. If one has the slots A, B and another has A,
    // two copies are made, and both renderers get the same copy of A.
    std::unordered_map<Handle<Material>, Handle<Material>> copies;
    for (Renderer* renderer : target.GetComponentsInChildren<Renderer>(true)) {
        Materials slots = renderer->SharedMaterials();
        for (Handle<Material>& slot : slots) {
            if (!slot) continue;
            Handle<Material>& copy = copies[slot];
            if (!copy) copy = slot->CopyForRenderers();
            slot = copy;
        }
        renderer->SetSharedMaterials(std::move(slots));
    }
}

const Materials* BatchMaterialTinter::GetDistinctMaterials(std::string_view tag) {
    auto& unions = Unions::ByTag();
    // An entry counts as complete once it exists, even if it is empty.
    if (const auto cached = unions.find(tag); cached != unions.end()) return &cached->second;
    const auto tinters = Find(tag);
    // Nothing is cached for a tag without tinters.
    if (!tinters) return nullptr;
    Materials& materials = unions[std::string(tag)];
    // This can make a tinter gather, and copy, its materials before it has ever played.
    for (const auto tinter : *tinters) AddDistinct(materials, tinter->distinctMaterials());
    return &materials;
}

void BatchMaterialTinter::ClearDistinctMaterials() {
    Unions::ByTag().clear();
}

void BatchMaterialTinter::OnCreate() {
    AutoRegisterableVFXList::OnCreate();
    DoValidate();
    // A union cached earlier lacks this tinter's materials.
    Unions::ByTag().erase(m_tag);
}

void BatchMaterialTinter::OnDestroy() {
    AutoRegisterableVFXList::OnDestroy();
    Unions::ByTag().erase(m_tag);
}

void BatchMaterialTinterProxy::Describe(Type<BatchMaterialTinterProxy>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &BatchMaterialTinterProxy::m_tag)
        .Field("m_ippParams", &BatchMaterialTinterProxy::m_ippParams);
}

void BatchMaterialTinterProxy::Restart(IEffectContext*) {
    const Materials* materials = BatchMaterialTinter::GetDistinctMaterials(m_tag);
    // With nothing to play on, whatever an earlier start set going is left as it is.
    if (materials && !materials->empty()) m_interpolaters.Play(*materials, m_ippParams);
}

void BatchMaterialTinterProxy::OnDestroy() {
    VFXEffectBase::OnDestroy();
    m_interpolaters.Kill();
}

} // namespace VEXA::VFX
