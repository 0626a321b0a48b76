#pragma once

#include "engine/canvas/controls/ScrollView.h"

namespace VEXA::UI {

/// A scroll view for use inside another: a drag that begins mostly across its axis goes to whatever listens above it.
class ScrollRectEx final : public Engine::ScrollView {
public:
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<ScrollRectEx>& type);

private:
    bool RunsAcross(Engine::Vector2 delta) const;
    void SendToAncestors(Engine::PointerAction action, const Engine::PointerEvent& event) const;

    bool routeToParent = false;
};

} // namespace VEXA::UI
