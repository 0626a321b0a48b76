/*
 * Works out the UI margins and raises an event when they are replaced. Start-up decides once and
 * then binds to the preferences, whose later changes run the same decision again. The lookups are
 * static and leave the manager alone; SetDeviceLayout is the one place that stores a result and
 * tells the handlers. A null layout is stored and announced like any other.
 */
#include "render/pipeline/RenderManager.h"

#include "content/tables/XlsxManager.h"
#include "content/update/ConfigDataManager.h"
#include "core/android/NativeInterface.h"
#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/xlsx.pb.h"

namespace VEXA::Render {
namespace {

using namespace Engine;
using Native::NativeInterface;
using Proto::DeviceLayout;

constexpr std::string_view PreferencesPath = "Config/GamePreferences";

Table Preferences() {
    const auto manager = ConfigDataManager::Instance();
    return manager ? manager->Preferences() : nullptr;
}

RenderManager::Layout RowOf(std::string_view model) {
    // An empty model is not looked up; like missing tables, it gives no layout.
    const auto tables = Xlsx::XlsxManager::Instance();
    return tables && !model.empty() ? tables->Get<DeviceLayout>(model) : nullptr;
}

RenderManager::Layout LayoutOf(int left, int right, int top, int bottom) {
    const auto layout = std::make_shared<DeviceLayout>();
    layout->set_marginleft(left);
    layout->set_marginright(right);
    layout->set_margintop(top);
    layout->set_marginbottom(bottom);
    return layout;
}

} // namespace

ENGINE_REGISTER(RenderManager);

void RenderManager::Describe(Type<RenderManager>& type) {
    DescribeManager(type)
        .Property("OnDeviceLayoutChanged", &RenderManager::OnDeviceLayoutChanged)
        .Static("GetDeviceLayout()", &GetDeviceLayout)
        .Static("GetDeviceLayoutDiy()", &GetDeviceLayoutDiy)
        .Static("GetDeviceLayoutDefault()", &GetDeviceLayoutDefault)
        .Method("UpdateDeviceLayout()", &RenderManager::UpdateDeviceLayout)
        .Method("SetDeviceLayout(layout)", &RenderManager::SetDeviceLayout)
        .Method("OnGamePreferencesChanged(table)", &RenderManager::OnGamePreferencesChanged);
}

RenderManager::RenderManager() {
    // By handle: a script may keep the event longer than the manager lives.
    OnDeviceLayoutChanged.Handlers()->onAdding = [self = Handle(*this)](const Function& handler) {
        (Event<Layout>::Handler(handler))(self->m_deviceLayout);
    };
}

Task<> RenderManager::InitSingleton() {
    // Decided before the binding, so that a layout is in force by the time a preference change can
    // arrive.
    UpdateDeviceLayout();
    BindAs<Table>(PreferencesPath, {this, &RenderManager::OnGamePreferencesChanged}, false);
    return SingletonBehaviour::InitSingleton();
}

RenderManager::Layout RenderManager::GetDeviceLayout() {
    const Layout chosen = GetDeviceLayoutDiy();
    return chosen ? chosen : GetDeviceLayoutDefault();
}

RenderManager::Layout RenderManager::GetDeviceLayoutDiy() {
    const auto margins = Preferences().Get("deviceLayout").Or<Table>();
    if (!margins) return nullptr;
    // A slider gives fractions, which must not count as absent.
    const auto margin = [&](std::string_view key) { return ToInt(margins.Get(key).Or(0.0f)); };
    // A missing margin counts as 0: a table with only marginLeft at 40 gives 40, 0, 0, 0.
    return LayoutOf(margin("marginLeft"), margin("marginRight"), margin("marginTop"), margin("marginBottom"));
}

RenderManager::Layout RenderManager::GetDeviceLayoutDefault() {
    if (NativeInterface::External_IsInSimulator()) return nullptr;
    // A row for the model wins over the measured notch. An unknown model becomes an empty string,
    // for which RowOf gives none, so the notch decides.
    if (Layout row = RowOf(NativeInterface::External_GetModel().value_or(""))) return row;
    const int notch = NativeInterface::External_GetNotch();
    if (notch == 0) return RowOf("Default");
    // A notch of 80 gives 80 left and right and 0 at top and bottom; a negative one gives no
    // layout.
    return notch > 0 ? LayoutOf(notch, notch, 0, 0) : nullptr;
}

void RenderManager::SetDeviceLayout(Layout layout) {
    // Two nulls are equal and stay silent, whereas LayoutOf makes a new object at each call, so
    // rebuilt margins are announced again.
    if (layout == m_deviceLayout) return;
    // Stored before the event is raised, because a handler that is added meanwhile is given this
    // field.
    m_deviceLayout = layout;
    OnDeviceLayoutChanged.Raise(layout);
}

void RenderManager::OnGamePreferencesChanged(const Table& table) {
    // A null table leaves the layout in force untouched.
    if (table) UpdateDeviceLayout();
}

void RenderManager::OnDestroy() {
    OnDeviceLayoutChanged.Clear();
    SingletonBehaviour::OnDestroy();
}

} // namespace VEXA::Render
