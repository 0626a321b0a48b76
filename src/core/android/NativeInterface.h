#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "engine/base/io/Bytes.h"

namespace VEXA::Native {

/// The device's services. Each `External_` operation calls the static method of that name on the Android side, and
/// works whether or not the manager exists. Where the device has no such service a query gives false, 0 or none,
/// and a command does nothing. The manager receives the broadcasts that come back.
class NativeInterface final : public Utility::SingletonBehaviour<NativeInterface> {
public:
    static constexpr std::string_view JavaClass = "com.quorvix.vexa.NativeInterface";
    static constexpr std::string_view GlJavaClass = "com.quorvix.gl.NativeGL";

    static std::optional<std::string> External_ExternalAssetPath();

    /// The application's private, writable folder.
    static std::optional<std::string> External_SecureDataPath();

    // The next three see files on disk and inside the application package.
    static bool External_DoesAssetExist(std::string_view assetPath);

    /// A length of 0 is the whole file, and a negative offset counts from its end. None when it cannot be read.
    static std::optional<Engine::Bytes> External_ReadBytes(std::string_view assetPath, int length, int offset);
    static int External_GetAssetHash(std::string_view path);

    static std::optional<std::string> External_GetAppVersion();
    static double External_GetPerformanceScore();
    static std::int64_t External_GetDeviceMemory();
    static std::optional<std::string> External_GetModel();
    static std::optional<std::string> External_GetLocaleCountryCode();

    /// The size of the screen's cut-out, in pixels.
    static int External_GetNotch();
    static bool External_IsInSimulator();

    /// The outcome is broadcast under one of the two names.
    static void External_SaveToAlbum(std::string_view imageUrl, std::string_view successEvent,
                                     std::string_view failureEvent);
    static void External_ForceTouchVibrate(int style);

    static void External_AddLocalNotification(std::string_view jsonString);
    static void External_ClearCurrentShownNotification();
    static void External_ClearNotification(int id);
    static void External_ClearLocalNotifications();

    /// The answer is the broadcast "Native/OnVolumeChange".
    static void External_CheckVolume();

    /// Takes a JSON object with "eventName" and "params".
    static void External_ReportGameEvent(std::string_view jsonString);

    /// Receives a broadcast: a JSON object whose "__broadcastName" is the event to raise and whose "jsonString" is
    /// that event's one argument. One without a name, or that does not decode, is logged and dropped.
    void OnSinglePayload(std::string_view text);

    /// A text from the Android side, read by the scripts' decoder. None when it is malformed, or there is no decoder.
    static Engine::Table DecodeJson(std::string_view json);

    static void Describe(Engine::Type<NativeInterface>& type);
};

} // namespace VEXA::Native
