#pragma once

#include "engine/base/io/Bytes.h"

#include <optional>

namespace VEXA::Asset {

/// The magic that marks scrambled data and bundle files, and access to files that may lie inside the application
/// package. Main thread only, where it goes through the native interface.
class IOUtil {
public:
    static constexpr Engine::ByteView Magic = "VEXA";

    /// What stands around the engine's bundle in a bundle file.
    struct AssetMeta {
        /// The file's last four bytes: the string hash of its path within its root. None for a shorter file.
        std::optional<std::uint32_t> hash;

        /// Where the bundle begins: after the magic, if there is one.
        std::uint32_t offset = 0;
    };

    static bool MatchMagic(Engine::ByteView data) { return data.starts_with(Magic); }
    static Engine::Bytes RemoveMagic(Engine::ByteView data);
    static Engine::Bytes InsertMagic(Engine::ByteView data);

    static bool Exists(std::string_view path);
    static std::optional<Engine::Bytes> ReadAllBytes(std::string_view path);
    static AssetMeta GetAssetMeta(std::string_view path);

    /// The application's private folder; none while the device gives none.
    static std::optional<std::string> GetWritablePath();
};

} // namespace VEXA::Asset
