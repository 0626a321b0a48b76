#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace VEXA::Proto {
class AssetManifest;
}

namespace VEXA::Asset {

/// Every bundle of the content, variants included, with the bundles that it depends on. All are bundle paths.
class AssetManifest {
public:
    /// The file lies in a content root and holds the encoded message alone.
    static constexpr std::string_view FileName = "manifest";

    /// What goes wrong is logged. None when the file cannot be read; of a damaged one, what came before the fault.
    static std::optional<AssetManifest> Load(const std::string& path);
    static void Save(const Proto::AssetManifest& message, const std::string& path);

    /// Throws at a bundle that is listed a second time, and keeps those before it.
    void BuildIndex(const Proto::AssetManifest& message);

    bool Contains(const std::string& path) const { return m_index.contains(path); }

    /// None for a bundle that is not listed.
    const std::vector<std::string>* GetDependencies(const std::string& path) const;

private:
    std::unordered_map<std::string, std::vector<std::string>> m_index;
};

} // namespace VEXA::Asset
