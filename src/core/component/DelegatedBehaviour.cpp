#include "core/component/DelegatedBehaviour.h"

#include "engine/base/types/Type.h"

namespace VEXA::Utility {

using namespace Engine;

ENGINE_REGISTER(DelegatedBehaviour);

void DelegatedBehaviour::Describe(Type<DelegatedBehaviour>& type) {
    type.Base<Component>()
        .Method("CleanUp()", &DelegatedBehaviour::CleanUp)
        .Method("Dispose()", &DelegatedBehaviour::Dispose);
    DescribeDelays(type);
}

void DelegatedBehaviour::CleanUp() {}

void DelegatedBehaviour::OnDestroy() {
    CleanUp();
}

} // namespace VEXA::Utility
