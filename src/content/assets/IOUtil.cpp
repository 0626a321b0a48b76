/*
 * Adds and strips the leading magic on byte buffers, and reads packaged files through the native
 * interface, either whole or just the few bytes at their ends.
 */
#include "content/assets/IOUtil.h"

#include "core/android/NativeInterface.h"
#include "engine/base/Service.h"

namespace VEXA::Asset {
namespace {

using namespace Engine;
using Native::NativeInterface;

constexpr int MagicSize = IOUtil::Magic.size();
constexpr int HashSize = sizeof(std::uint32_t);

struct SecureDataPath final : Service {
    std::optional<std::string> path;
};

} // namespace

Bytes IOUtil::RemoveMagic(ByteView data) {
    // Cuts the first four bytes whatever they are, so `MatchMagic` has to be asked first. The
    // clamp turns shorter data into an empty result, where `substr` would throw.
    return Bytes(data.substr(std::min(data.size(), Magic.size())));
}

Bytes IOUtil::InsertMagic(ByteView data) {
    return Bytes(Magic).append(data);
}

bool IOUtil::Exists(std::string_view path) {
    return NativeInterface::External_DoesAssetExist(path);
}

std::optional<Bytes> IOUtil::ReadAllBytes(std::string_view path) {
    return NativeInterface::External_ReadBytes(path, 0, 0);
}

IOUtil::AssetMeta IOUtil::GetAssetMeta(std::string_view path) {
    AssetMeta meta;
    // The negative offset reads from the end of the file.
    const Bytes tail = NativeInterface::External_ReadBytes(path, HashSize, -HashSize).value_or("");
    if (tail.size() == HashSize) meta.hash = ByteReader(tail).TakeLittleEndian<std::uint32_t>();
    if (MatchMagic(NativeInterface::External_ReadBytes(path, MagicSize, 0).value_or(""))) meta.offset = MagicSize;
    return meta;
}

std::optional<std::string> IOUtil::GetWritablePath() {
    std::optional<std::string>& path = Services::Use<SecureDataPath>().path;
    // Only a path that was given is kept; after none, the next call asks again.
    if (!path) path = NativeInterface::External_SecureDataPath();
    return path;
}

} // namespace VEXA::Asset
