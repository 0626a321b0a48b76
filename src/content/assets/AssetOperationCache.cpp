#include "content/assets/AssetOperationCache.h"

namespace VEXA::Asset {

std::optional<IAssetAsyncOperation> AssetOperationCache::Acquire(const std::string& refPath, const Executer& executer) {
    if (const auto found = m_cache.find(refPath); found != m_cache.end()) return found->second;
    if (!executer) return std::nullopt;
    // A copy, since a load that has nothing to wait for releases its entry before the executer returns.
    const IAssetAsyncOperation operation = m_cache[refPath];
    executer(operation);
    return operation;
}

} // namespace VEXA::Asset
