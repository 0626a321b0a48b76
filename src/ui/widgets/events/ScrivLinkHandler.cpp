/*
 * Finds the link under a click in the rich label beside it and writes it to the log. Creation
 * looks up the label and the camera once, and each click uses both.
 */
#include "ui/widgets/events/ScrivLinkHandler.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/graphics/Camera.h"
#include "ui/windows/UIManager.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(ScrivLinkHandler);

void ScrivLinkHandler::Describe(Type<ScrivLinkHandler>& type) {
    type.Base<Component>();
}

void ScrivLinkHandler::OnCreate() {
    mScriv = GetComponent<RichLabel>();
    if (mScriv) mScriv->SetRaycastTarget(true);
    if (const auto manager = UIManager::Instance()) mCamera = manager->MainCamera();
}

void ScrivLinkHandler::OnPointer(PointerAction, const PointerEvent& event) {
    // Without a label, or with no link at that point, nothing is logged.
    if (const auto link = mScriv ? mScriv->LinkAt(event.position, mCamera.Get()) : std::nullopt)
        Log::Information(*link);
}

} // namespace VEXA::UI
