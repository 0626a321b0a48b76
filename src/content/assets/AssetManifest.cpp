/*
 * Reads the encoded manifest into an index from each bundle to its dependencies, from which the
 * lookups answer. Load decodes the file and passes the message to BuildIndex, whose exception it
 * catches and logs. Save writes a message straight to the file and uses no index.
 */
#include "content/assets/AssetManifest.h"

#include "content/assets/AssetLog.h"
#include "content/assets/IOUtil.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::Asset {

using namespace Engine;
using Debug::LogTool;

std::optional<AssetManifest> AssetManifest::Load(const std::string& path) {
    std::optional<AssetManifest> manifest;
    try {
        const std::optional<Bytes> bytes = IOUtil::ReadAllBytes(path);
        if (!bytes) throw Error("it cannot be read");
        bool isDamaged = false;
        // The manifest is put in place before the damage check, so what was indexed survives
        // either throw and is returned.
        manifest.emplace().BuildIndex(*ProtoExtension::FromData<Proto::AssetManifest>(*bytes, &isDamaged));
        if (isDamaged) throw Error("it does not decode to its end");
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, "the manifest '{}' is faulty: {}", path, failure.what());
    }
    return manifest;
}

void AssetManifest::Save(const Proto::AssetManifest& message, const std::string& path) {
    Files::Write(path, ProtoExtension::ByteString(message));
}

void AssetManifest::BuildIndex(const Proto::AssetManifest& message) {
    m_index.clear();
    // With entries a, b, a, the second a throws while a and b stay indexed.
    for (const Proto::AssetManifest::Entry& entry : message.entries())
        if (!m_index.try_emplace(entry.asset(), entry.depedencies().begin(), entry.depedencies().end()).second)
            throw Error("'{}' is listed twice", entry.asset());
}

// The pointer leads into m_index, so the next BuildIndex invalidates it. A listed bundle without
// dependencies gives an empty list, not null.
const std::vector<std::string>* AssetManifest::GetDependencies(const std::string& path) const {
    const auto found = m_index.find(path);
    return found != m_index.end() ? &found->second : nullptr;
}

} // namespace VEXA::Asset
