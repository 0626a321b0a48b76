#pragma once

#include "support/ClientTest.h"
#include "support/common/WebServer.h"

namespace Test {

/// The client with a server for its dynamic configuration at "/config". It notes the update's events.
class UpdateTest : public ClientTest {
protected:
    UpdateTest();

    /// Further members of the constant configuration, as JSON.
    void SetConstants(std::string_view members = "") const;

    /// Each as its name without "Patch/" and its arguments, "DownloadResult Updated", since the last call.
    std::vector<std::string> TakeEvents();

    /// Runs frames until an event that begins like this has been noted, and takes the events.
    std::vector<std::string> AwaitEvent(std::string_view beginning);

    WebServer server;

private:
    std::vector<std::string> NotedEvents();
};

} // namespace Test
