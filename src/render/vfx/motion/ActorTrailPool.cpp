/*
 * Lends out mesh copies and takes them back for reuse. `Aquire` takes an idle copy or clones the
 * template, gives it the look and pose of the tracked renderer and activates it; `Recycle` ends
 * its animation, deactivates it and puts it back under the pool. The active list holds the copies
 * that are out, and the inactive list those that wait.
 */
#include "render/vfx/motion/ActorTrailPool.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

// A copy without a material counts as gone too, since `CopyLook` writes to the material unchecked.
bool IsGone(const std::shared_ptr<TrailContext>& copy) {
    return !copy->Exists() || !copy->renderer->SharedMaterial();
}

void CopyLook(TrailContext& copy, const Renderer& tracked, Mesh& mesh) {
    copy.filter->SetSharedMesh(&mesh);
    copy.renderer->GetSceneObject().SetLayer(tracked.GetSceneObject().Layer());
    copy.renderer->SharedMaterial()->CopyPropertiesFrom(*tracked.SharedMaterial());
    copy.renderer->SetSortingLayer(tracked.GetSortingLayer());
    // One below the tracked order, without overflow: 5 gives 4, while the smallest int is first
    // raised by one and so gives itself.
    copy.renderer->SetSortingOrder(std::max(tracked.SortingOrder(), std::numeric_limits<int>::min() + 1) - 1);
}

} // namespace

ENGINE_REGISTER(ActorTrailPool);

void ActorTrailPool::Describe(Type<ActorTrailPool>& type) {
    DescribeSingleton(type)
        .Field("m_material", &ActorTrailPool::m_material)
        .Field("m_template", &ActorTrailPool::m_template)
        .Method("Aquire(trackRenderer, trackFilter, parent)", &ActorTrailPool::Aquire)
        .Method("Recycle(context)", &ActorTrailPool::Recycle);
}

std::shared_ptr<TrailContext> ActorTrailPool::Aquire(Renderer* trackRenderer, MeshSource* trackFilter,
                                                     Transform* parent) {
    if (!trackRenderer || !trackRenderer->SharedMaterial() || !trackFilter || !trackFilter->SharedMesh()) return {};
    auto copy = TakeIdle();
    if (!copy) copy = Spawn();
    if (!copy) return {};
    m_activeList.push_back(copy);
    CopyLook(*copy, *trackRenderer, *trackFilter->SharedMesh());

    // By way of the tracked transform, so that it has that one's world pose under any parent.
    Transform& transform = copy->renderer->GetTransform();
    transform.SetParent(&trackRenderer->GetTransform(), false);
    transform.ResetLocalPose();
    transform.SetParent(parent ? parent : &GetTransform());
    // Comes last, so that scripts run by the activation find the copy with its final look and
    // place.
    transform.GetSceneObject().SetActive(true);
    return copy;
}

void ActorTrailPool::Recycle(std::shared_ptr<TrailContext> context) {
    // Keeps a copy that is returned twice from entering the idle list twice, where two trails
    // could then borrow it at once.
    if (std::erase(m_activeList, context) == 0) return;
    context->Kill();
    if (context->Exists()) context->renderer->GetSceneObject().SetActive(false);
    // Checked anew, as the deactivation may run scripts that destroy the object. A destroyed copy
    // is still stored below, and `TakeIdle` drops it later.
    if (context->Exists()) context->renderer->GetTransform().SetParent(&GetTransform(), false);
    m_inactiveList.push_back(std::move(context));
}

// The list is emptied before the loop, so a `Recycle` set off by it finds nothing to erase and
// cannot disturb the iteration.
void ActorTrailPool::OnDestroy() {
    // The bound ones are not below the pool.
    for (const auto& copy : std::exchange(m_activeList, {})) {
        copy->Kill();
        if (copy->renderer) copy->renderer->GetSceneObject().DestroyNow();
    }
    m_inactiveList.clear();
}

std::shared_ptr<TrailContext> ActorTrailPool::TakeIdle() {
    while (!m_inactiveList.empty() && IsGone(m_inactiveList.back())) m_inactiveList.pop_back();
    if (m_inactiveList.empty()) return {};
    auto copy = std::move(m_inactiveList.back());
    m_inactiveList.pop_back();
    return copy;
}

std::shared_ptr<TrailContext> ActorTrailPool::Spawn() {
    if (!m_material || !m_template) return {};
    if (!m_template->GetComponent<MeshRenderer>() || !m_template->GetComponent<MeshSource>()) return {};
    std::erase_if(m_activeList, IsGone); // bound copies go with their actors
    const SceneObject& object = m_template->Clone(&GetTransform());
    auto copy = std::make_shared<TrailContext>(object.GetComponent<MeshRenderer>(), object.GetComponent<MeshSource>());
    // Each copy gets a material of its own, so that animating one leaves the others as they are.
    copy->renderer->SetSharedMaterial(&m_material->CopyForRenderers());
    return copy;
}

} // namespace VEXA::VFX
