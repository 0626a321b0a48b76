#pragma once

#include <string>

namespace Sample {

class SampleServer;

/// Adds what the client asks for as it starts.
///
///     GET /config                 the dynamic configuration, which names this server
///     GET /update/app_version/    the file "app_version.json" of `folder`
///     GET /update/clientupdate/   the file "clientupdate.json", as `vexa-pack patch --list` keeps it
///
/// The files are read for each request. Without one, or without a folder, there is nothing new.
void AddUpdateRoutes(SampleServer& server, std::string folder);

} // namespace Sample
