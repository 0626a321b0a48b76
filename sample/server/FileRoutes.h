#pragma once

#include <string>

namespace Sample {

class SampleServer;

/// Serves what lies in `folder` under "/files/", reading each file as it is sent.
void AddFileRoutes(SampleServer& server, std::string folder);

} // namespace Sample
