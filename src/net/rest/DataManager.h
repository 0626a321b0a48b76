#pragma once

#include "core/managers/SingletonBehaviour.h"

#include <map>
#include <set>

namespace VEXA::Data {

/// Fetches the REST resources that components have bound, and puts each reply into the store under the resource's
/// name. For each resource one request is in flight at most, and one waits behind it.
class DataManager final : public Utility::SingletonBehaviour<DataManager> {
public:
    using RestRequest = Network::Rest::RestRequest;

    /// Whether the resource of that name has ever been asked for.
    bool IsRequested(const std::string& tag) const { return m_remoteRequestTags.contains(tag); }

    /// A request made in the same frame as the latest for its resource is dropped; any other replaces one that waits.
    void SyncRemote(RestRequest& request);

    static void Describe(Engine::Type<DataManager>& type);

private:
    void Start(const std::string& name, std::shared_ptr<RestRequest> request);
    void OnEnded(const std::string& name, const std::shared_ptr<RestRequest>& request);

    std::set<std::string> m_remoteRequestTags;

    /// The latest request for each resource that is being fetched.
    std::map<std::string, std::shared_ptr<RestRequest>> m_requests;
};

} // namespace VEXA::Data
