/*
 * Serves the start-up configuration, built from the server's own addresses, and the update
 * replies, read from JSON files in a folder.
 */
#include "server/UpdateRoutes.h"

#include "engine/base/io/Files.h"
#include "net/listener/HttpListener.h"
#include "net/rest/RestWire.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"
#include "server/SampleServer.h"

namespace Sample {

using namespace Engine;
using namespace VEXA::Network::Rest;
using httplib::Request;
using httplib::Response;

void AddUpdateRoutes(SampleServer& server, std::string folder) {
    // The addresses are made per request, since the port is not yet known when the route is added.
    server.Http().Get("/config", [&server](const Request&, Response& response) {
        VEXA::Proto::GameDynamicConfig config;
        VEXA::Proto::GameDynamicConfigEntry& entry = *config.add_entries();
        entry.set_locale("en");
        entry.add_dirserverurls(server.Url("/dir"));
        entry.add_updatecheckurls(server.Url("/update"));
        response.set_content(ProtoExtension::ToJson(config), RestWire::JsonType);
    });
    // The pattern admits just two names, so "/update/app_version/" reads "app_version.json" and no
    // other file can be asked for.
    server.Http().Get("/update/(app_version|clientupdate)/", [folder](const Request& request, Response& response) {
        const std::string path = Files::Join(folder, request.matches[1].str() + ".json");
        response.set_content(!folder.empty() && Files::Exists(path) ? Files::Read(path) : "{}", RestWire::JsonType);
    });
}

} // namespace Sample
