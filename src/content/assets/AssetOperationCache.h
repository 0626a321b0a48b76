#pragma once

#include "content/assets/IAssetAsyncOperation.h"

#include <unordered_map>

namespace VEXA::Asset {

/// The loads in flight, by bundle path, so that a bundle is read once however many ask for it.
class AssetOperationCache {
public:
    using Executer = std::function<void(const IAssetAsyncOperation&)>;

    /// The operation in flight for the path. When there is none and `executer` is given, a new one is registered
    /// and handed to it to be started.
    std::optional<IAssetAsyncOperation> Acquire(const std::string& refPath, const Executer& executer = nullptr);

    void Release(const std::string& refPath) { m_cache.erase(refPath); }

private:
    std::unordered_map<std::string, IAssetAsyncOperation> m_cache;
};

} // namespace VEXA::Asset
