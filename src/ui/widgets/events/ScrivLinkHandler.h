#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class RichLabel;
}

namespace VEXA::UI {

/// Logs the id of the link that is clicked in its object's rich label.
class ScrivLinkHandler final : public Engine::Component, public Engine::PointerListener {
public:
    bool ListensTo(Engine::PointerAction action) const override { return action == Engine::PointerAction::Click; }
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<ScrivLinkHandler>& type);

private:
    void OnCreate() override;

    Engine::Handle<Engine::RichLabel> mScriv;
    Engine::Handle<Engine::Camera> mCamera;
};

} // namespace VEXA::UI
