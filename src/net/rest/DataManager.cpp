#include "net/rest/DataManager.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "net/rest/RestRequest.h"

namespace VEXA::Data {

using namespace Engine;
using namespace Network::Rest;

ENGINE_REGISTER(DataManager);

void DataManager::Describe(Type<DataManager>& type) {
    DescribeManager(type)
        .Method("IsRequested(tag)", &DataManager::IsRequested)
        .Method("SyncRemote(request)", &DataManager::SyncRemote);
}

void DataManager::SyncRemote(RestRequest& request) {
    const std::string name = request.ResourceName();
    m_remoteRequestTags.insert(name);
    const auto [latest, isFirst] = m_requests.try_emplace(name, request.shared_from_this());
    if (isFirst) Start(name, latest->second);
    else if (latest->second->FrameCount != request.FrameCount) latest->second = request.shared_from_this();
}

// Every way out has to end the request, or the resource would never be fetched again.
void DataManager::Start(const std::string& name, std::shared_ptr<RestRequest> request) {
    const Handle<DataManager> self = this;
    const auto end = [self, name, request] {
        if (self) self->OnEnded(name, request);
    };
    const auto succeeded = [self, name, end](RestResponse& response) {
        if (self) Contained([&] { self->SetData(name, response.LuaResource()); });
        end();
    };
    const auto failed = [end](RestError&) {
        end();
        return false;
    };
    try {
        request->GetCS(succeeded, failed, failed);
    } catch (const std::exception&) {
        m_requests.erase(name);
        throw;
    }
}

void DataManager::OnEnded(const std::string& name, const std::shared_ptr<RestRequest>& request) {
    const std::shared_ptr<RestRequest> latest = m_requests.at(name);
    if (latest == request) m_requests.erase(name);
    else Start(name, latest);
}

} // namespace VEXA::Data
