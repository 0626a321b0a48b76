#include "core/android/NativeInterface.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "core/managers/GameGlobal.h"
#include "engine/base/types/Type.h"
#include "engine/device/android/Android.h"

namespace VEXA::Native {
namespace {

using namespace Engine;
using Text = std::optional<std::string>;

template <class T = void, class... Given>
T External_Invoke(std::string_view method, const Given&... given) {
    [[maybe_unused]] const Value result = Android::Call(NativeInterface::JavaClass, method, given...);
    if constexpr (!std::is_void_v<T>) return result.IsNone() ? T() : result.To<T>();
}

} // namespace

ENGINE_REGISTER(NativeInterface);

void NativeInterface::Describe(Type<NativeInterface>& type) {
    DescribeManager(type)
        .Static("External_ExternalAssetPath()", &External_ExternalAssetPath)
        .Static("External_SecureDataPath()", &External_SecureDataPath)
        .Static("External_DoesAssetExist(assetPath)", &External_DoesAssetExist)
        .Static("External_ReadBytes(assetPath, length = 0, offset = 0)", &External_ReadBytes)
        .Static("External_GetAssetHash(path)", &External_GetAssetHash)
        .Static("External_GetAppVersion()", &External_GetAppVersion)
        .Static("External_GetPerformanceScore()", &External_GetPerformanceScore)
        .Static("External_GetDeviceMemory()", &External_GetDeviceMemory)
        .Static("External_GetModel()", &External_GetModel)
        .Static("External_GetLocaleCountryCode()", &External_GetLocaleCountryCode)
        .Static("External_GetNotch()", &External_GetNotch)
        .Static("External_IsInSimulator()", &External_IsInSimulator)
        .Static("External_SaveToAlbum(imageUrl, successEvent, failureEvent)", &External_SaveToAlbum)
        .Static("External_ForceTouchVibrate(style)", &External_ForceTouchVibrate)
        .Static("External_AddLocalNotification(jsonString)", &External_AddLocalNotification)
        .Static("External_ClearCurrentShownNotification()", &External_ClearCurrentShownNotification)
        .Static("External_ClearNotification(id)", &External_ClearNotification)
        .Static("External_ClearLocalNotifications()", &External_ClearLocalNotifications)
        .Static("External_CheckVolume()", &External_CheckVolume)
        .Static("External_ReportGameEvent(jsonString)", &External_ReportGameEvent)
        .Method("OnSinglePayload(text)", &NativeInterface::OnSinglePayload);
}

Text NativeInterface::External_ExternalAssetPath() {
    return External_Invoke<Text>(__func__);
}

Text NativeInterface::External_SecureDataPath() {
    return External_Invoke<Text>(__func__);
}

bool NativeInterface::External_DoesAssetExist(std::string_view assetPath) {
    return External_Invoke<bool>(__func__, assetPath);
}

std::optional<Bytes> NativeInterface::External_ReadBytes(std::string_view assetPath, int length, int offset) {
    return External_Invoke<std::optional<Bytes>>(__func__, assetPath, length, offset);
}

int NativeInterface::External_GetAssetHash(std::string_view path) {
    return External_Invoke<int>(__func__, path);
}

Text NativeInterface::External_GetAppVersion() {
    return External_Invoke<Text>(__func__);
}

double NativeInterface::External_GetPerformanceScore() {
    return External_Invoke<double>(__func__);
}

std::int64_t NativeInterface::External_GetDeviceMemory() {
    return External_Invoke<std::int64_t>(__func__);
}

Text NativeInterface::External_GetModel() {
    return External_Invoke<Text>(__func__);
}

Text NativeInterface::External_GetLocaleCountryCode() {
    return External_Invoke<Text>(__func__);
}

int NativeInterface::External_GetNotch() {
    return External_Invoke<int>(__func__);
}

bool NativeInterface::External_IsInSimulator() {
    return External_Invoke<bool>(__func__);
}

void NativeInterface::External_SaveToAlbum(std::string_view imageUrl, std::string_view successEvent,
                                           std::string_view failureEvent) {
    External_Invoke(__func__, imageUrl, successEvent, failureEvent);
}

void NativeInterface::External_ForceTouchVibrate(int style) {
    External_Invoke(__func__, style);
}

void NativeInterface::External_AddLocalNotification(std::string_view jsonString) {
    External_Invoke(__func__, jsonString);
}

void NativeInterface::External_ClearCurrentShownNotification() {
    External_Invoke(__func__);
}

void NativeInterface::External_ClearNotification(int id) {
    External_Invoke(__func__, id);
}

void NativeInterface::External_ClearLocalNotifications() {
    External_Invoke(__func__);
}

void NativeInterface::External_CheckVolume() {
    External_Invoke(__func__);
}

void NativeInterface::External_ReportGameEvent(std::string_view jsonString) {
    Android::Call(GlJavaClass, __func__, jsonString);
}

void NativeInterface::OnSinglePayload(std::string_view text) {
    const Table broadcast = DecodeJson(text);
    const auto name = broadcast.Get("__broadcastName").Or<std::string>();
    if (name.empty()) return Debug::LogTool::LogWarning("Native", "Skip a native broadcast:{}", text);
    if (const auto root = GameGlobal::Instance()) root->TriggerEvent(name, broadcast.Get("jsonString").Or<Text>());
}

Table NativeInterface::DecodeJson(std::string_view json) {
    const auto lua = Lua::LuaManager::Instance();
    if (!lua || !lua->Bridge().JsonDecode) return nullptr;
    try {
        return lua->Bridge().JsonDecode(json);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace VEXA::Native
