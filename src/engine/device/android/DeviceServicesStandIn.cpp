// The device services that a desktop has too: folders, files and the application's version.

#include "engine/assets/ProjectSettings.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "engine/device/Folders.h"
#include "engine/device/android/DesktopAndroid.h"

#include <filesystem>

namespace Engine {
namespace {

constexpr std::string_view ClassName = "com.quorvix.vexa.NativeInterface";

/// A device hands out folders that exist.
std::string Prepared(const std::string& folder) {
    std::error_code reportedByTheFirstWrite;
    std::filesystem::create_directories(folder, reportedByTheFirstWrite);
    return folder;
}

/// A length of 0 is the rest of the file, and a negative offset counts from its end.
std::optional<Bytes> ReadSlice(const std::string& path, int length, int offset) {
    std::error_code failure;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, failure));
    const std::int64_t start = offset < 0 ? size + offset : offset;
    if (failure || length < 0 || start < 0 || start > size) return std::nullopt;
    try {
        return Files::Read(path, static_cast<std::uint64_t>(start), static_cast<std::size_t>(length ? length : size));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::int32_t HashOfFile(const std::string& path) {
    return static_cast<std::int32_t>(Crc32(ReadSlice(path, 0, 0).value_or("")));
}

void DefineDeviceServices(DesktopAndroid& side) {
    side.Define(ClassName, "External_ExternalAssetPath", [] { return Prepared(Folders::Persistent()); });
    side.Define(ClassName, "External_SecureDataPath", [] { return Prepared(Folders::Data()); });
    side.Define(ClassName, "External_DoesAssetExist", Files::Exists);
    side.Define(ClassName, "External_ReadBytes", ReadSlice);
    side.Define(ClassName, "External_GetAssetHash", HashOfFile);
    side.Define(ClassName, "External_GetAppVersion", [] { return ProjectSettings::Get().version; });
}

const DesktopAndroid::StandIn s_deviceServices(DefineDeviceServices);

} // namespace
} // namespace Engine
