/*
 * Ties the release of what a component has acquired to its life: disabling ends the volatile
 * registrations, and destruction runs the whole clean-up.
 */
#include "core/component/DelegatedBehaviour.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {

using namespace Engine;

ENGINE_REGISTER(DelegatedBehaviour);

void DelegatedBehaviour::Describe(Type<DelegatedBehaviour>& type) {
    type.Base<Component>()
        .Method("CleanUp()", &DelegatedBehaviour::CleanUp)
        .Method("Dispose()", &DelegatedBehaviour::Dispose);
    DescribeBinding(type);
    DescribeDelays(type);
    DescribeLoads(type);
    DescribeNetwork(type);
}

void DelegatedBehaviour::CleanUp() {
    ClearDataBinding();
    ClearHttpContext();
    ClearPushContext();
    ReleaseLoadedAssets();
}

void DelegatedBehaviour::OnDisable() {
    if (m_dbProxy) ClearDataBindingVolatile();
}

void DelegatedBehaviour::OnDestroy() {
    // Runs before the proxy is given up, because clearing the bindings goes through it.
    Contained([this] { CleanUp(); });
    ReleaseLuaReferences();
}

} // namespace VEXA::Utility
