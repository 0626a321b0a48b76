#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Proto {
class DeviceLayout;
}

namespace VEXA::Render {

/// Decides the margins that keep the UI clear of the screen's cut-out, and announces them. They come from the
/// player's preferences, else from the table's row for the device model, else from the size of the cut-out.
class RenderManager final : public Utility::SingletonBehaviour<RenderManager> {
public:
    /// Any layout may be none.
    using Layout = std::shared_ptr<const Proto::DeviceLayout>;

    RenderManager();

    Engine::Task<> InitSingleton() override;

    /// What would be decided now; these change nothing.
    static Layout GetDeviceLayout();
    static Layout GetDeviceLayoutDiy();
    static Layout GetDeviceLayoutDefault();

    void UpdateDeviceLayout() { SetDeviceLayout(GetDeviceLayout()); }

    /// Announces the layout unless it is the very object in force; equal margins do not count.
    void SetDeviceLayout(Layout layout);
    void OnGamePreferencesChanged(const Engine::Table& table);

    static void Describe(Engine::Type<RenderManager>& type);

    /// A new handler is called at once with the layout in force. To add one, include "proto/MessageConvert.h".
    Engine::Event<Layout> OnDeviceLayoutChanged;

private:
    void OnDestroy() override;

    Layout m_deviceLayout;
};

} // namespace VEXA::Render
