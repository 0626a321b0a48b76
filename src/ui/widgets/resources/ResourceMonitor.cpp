/*
 * Watches the data path of one resource and passes its count on to listeners. Choosing a resource
 * or enabling the component binds the path, and disabling it unbinds; the listeners stay
 * registered until it is destroyed. The bound path is kept apart from the kind and id, which can
 * change while a binding exists.
 */
#include "ui/widgets/resources/ResourceMonitor.h"

#include "engine/base/types/Type.h"
#include "proto/EnumNames.h"
#include "proto/MessageConvert.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(ResourceMonitor);

void ResourceMonitor::Describe(Type<ResourceMonitor>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_type", &ResourceMonitor::m_type)
        .Field("m_id", &ResourceMonitor::m_id)
        .Method("SetResource(type, id)", &ResourceMonitor::SetResource)
        .Method("AddListener(callback, autoTrigger = false)", &ResourceMonitor::AddListener)
        .Method("RemoveListener(callback)", &ResourceMonitor::RemoveListener)
        .Method("CreateResourceBinding()", &ResourceMonitor::CreateResourceBinding)
        .Method("DeleteResourceBinding()", &ResourceMonitor::DeleteResourceBinding);
}

void ResourceMonitor::SetResource(ResType type, std::uint32_t id) {
    m_type = type;
    m_id = id;
    CreateResourceBinding();
}

void ResourceMonitor::AddListener(const ResourceChangeCallback& callback, bool autoTrigger) {
    if (!callback) return;
    m_resourceChangeCallback.Add(callback);
    // Only the new listener is called, with the count read straight from the data, so this works
    // without a binding too.
    if (autoTrigger && m_type != ResType_None) callback(m_type, m_id, GetDataAs<Table>(DataPath()).Get("count").Or(0));
}

void ResourceMonitor::CreateResourceBinding() {
    // Dropped first, so repeated calls never leave two bindings. While disabled it stops after
    // this, and OnEnable binds later.
    DeleteResourceBinding();
    if (m_type == ResType_None || !IsActiveAndEnabled()) return;
    m_boundPath = DataPath();
    Bind(DataPath(), {this, &ResourceMonitor::OnResourceUpdate}, true);
}

void ResourceMonitor::DeleteResourceBinding() {
    // Unbinds the path that was bound, not the one the current fields would give, and empties the
    // member before Unbind runs.
    if (!m_boundPath.empty()) Unbind(std::exchange(m_boundPath, {}), {this, &ResourceMonitor::OnResourceUpdate});
}

void ResourceMonitor::OnEnable() {
    DelegatedBehaviour::OnEnable();
    CreateResourceBinding();
}

void ResourceMonitor::OnDisable() {
    DelegatedBehaviour::OnDisable();
    DeleteResourceBinding();
}

void ResourceMonitor::OnDestroy() {
    DelegatedBehaviour::OnDestroy();
    m_resourceChangeCallback.Clear();
}

void ResourceMonitor::OnResourceUpdate(const Value& data) {
    const auto record = data.Or<Table>();
    // A table that carries another id is ignored, while a missing table is passed on as a count of
    // 0.
    if (!record || record.Get("id").Or(0u) == m_id)
        m_resourceChangeCallback.Raise(m_type, m_id, record.Get("count").Or(0));
}

std::string ResourceMonitor::DataPath() const {
    return fmt::format("game/player/{}/{}", Proto::MemberName(m_type), m_id);
}

} // namespace VEXA::UI
