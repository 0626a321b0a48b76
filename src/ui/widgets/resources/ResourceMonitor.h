#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "proto/schemas/common.pb.h"

namespace VEXA::UI {

/// Tells its listeners how much the player has of one resource, for as long as it is enabled. The scripts keep that
/// as a table with "id" and "count" at a data path such as "game/player/Currency/1". No table means 0.
class ResourceMonitor final : public Utility::DelegatedBehaviour {
public:
    using ResourceChangeCallback = Engine::Callable<void(ResType type, std::uint32_t id, int count)>;

    void SetResource(ResType type, std::uint32_t id);

    /// With `autoTrigger` the new listener is called at once.
    void AddListener(const ResourceChangeCallback& callback, bool autoTrigger);
    void RemoveListener(const ResourceChangeCallback& callback) { m_resourceChangeCallback.Remove(callback); }

    void CreateResourceBinding();
    void DeleteResourceBinding();

    static void Describe(Engine::Type<ResourceMonitor>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnResourceUpdate(const Engine::Value& data);
    std::string DataPath() const;

    ResType m_type = ResType_None;
    std::uint32_t m_id = 0;
    Engine::Event<ResType, std::uint32_t, int> m_resourceChangeCallback;

    /// Empty while nothing is bound. A script may write the kind and the id meanwhile.
    std::string m_boundPath;
};

} // namespace VEXA::UI
