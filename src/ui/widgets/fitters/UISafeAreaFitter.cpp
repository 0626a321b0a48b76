/*
 * Insets a rectangle by the device's margins whenever the render manager announces a new layout.
 * It listens only while enabled, and each announcement sets the offsets of both corners afresh
 * from the margins and the four side switches.
 */
#include "ui/widgets/fitters/UISafeAreaFitter.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/xlsx.pb.h"

namespace VEXA::UI {

using namespace Engine;

using Render::RenderManager;

ENGINE_REGISTER(UISafeAreaFitter);

void UISafeAreaFitter::Describe(Type<UISafeAreaFitter>& type) {
    type.Base<Component>()
        .Field("m_fitLeft", &UISafeAreaFitter::m_fitLeft)
        .Field("m_fitRight", &UISafeAreaFitter::m_fitRight)
        .Field("m_fitTop", &UISafeAreaFitter::m_fitTop)
        .Field("m_fitBottom", &UISafeAreaFitter::m_fitBottom);
}

void UISafeAreaFitter::OnEnable() {
    if (const auto manager = RenderManager::Instance())
        manager->OnDeviceLayoutChanged.Add({this, &UISafeAreaFitter::Fit});
}

void UISafeAreaFitter::OnDisable() {
    if (const auto manager = RenderManager::Instance())
        manager->OnDeviceLayoutChanged.Remove({this, &UISafeAreaFitter::Fit});
}

void UISafeAreaFitter::Fit(RenderManager::Layout layout) {
    // An empty layout falls back to the message's default margins.
    const Proto::DeviceLayout& margins = layout ? *layout : Proto::DeviceLayout::default_instance();
    const Vector2 lowerLeft(m_fitLeft ? margins.marginleft() : 0, m_fitBottom ? margins.marginbottom() : 0);
    const Vector2 upperRight(m_fitRight ? margins.marginright() : 0, m_fitTop ? margins.margintop() : 0);
    // The upper right corner moves inwards by negative offsets. Margins of left 40, right 30, top
    // 20 and bottom 10 give (40, 10) and (-30, -20); a side that is switched off gives 0.
    RectangleTransform::Of(GetSceneObject()).SetOffsets(lowerLeft, -upperRight);
}

} // namespace VEXA::UI
