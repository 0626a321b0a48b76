#include "content/update/UpdateTest.h"

namespace Test {

UpdateTest::UpdateTest() {
    SetConstants();
    server.Answer("/config", 200, fmt::format(R"({{"entries": [{{"updateCheckUrls": ["{}"]}}]}})", server.Url("/")));
    AddScript("Manager/GameGlobal", R"(
        _G.events = {}
        local results = { [0] = "NoUpdates", "Updated", "DownloadError", "UnzipError" }
        local function note(...) events[#events + 1] = table.concat({ ... }, " ") end
        for _, name in ipairs { "DownloadStatus", "PatchAvaiable", "ErrorOnFirstExtensionResource", "UnzipProgress" } do
            store.On("Patch/" .. name, function(...) note(name, ...) end)
        end
        store.On("Patch/DownloadResult", function(result) note("DownloadResult", results[result]) end)
        store.On("Patch/DownloadProgress", function(bytes, total) _G.progress = bytes .. "/" .. total end)
        store.On("Patch/BaseAppVersionUpdated", function(offer, goOn) _G.goOn = goOn; note("Offer", offer.app_url) end)
        store.On("ShowMessageOK", function(text, confirm) _G.confirm = confirm; note("Message", text) end))");
}

void UpdateTest::SetConstants(std::string_view members) const {
    Author("Assets/Data/ConfigProto/GameConstConfig.message.json",
           fmt::format(R"({{"localedConfigUrl": ["{}"]{}{}}})", server.Url("/config"), members.empty() ? "" : ", ",
                       members));
}

std::vector<std::string> UpdateTest::NotedEvents() {
    return RunLua("return events").To<std::vector<std::string>>();
}

std::vector<std::string> UpdateTest::TakeEvents() {
    std::vector<std::string> events = NotedEvents();
    RunLua("events = {}");
    return events;
}

std::vector<std::string> UpdateTest::AwaitEvent(std::string_view beginning) {
    const auto matches = [&](const std::string& event) { return event.starts_with(beginning); };
    RunUntil([&] { return std::ranges::any_of(NotedEvents(), matches); });
    return TakeEvents();
}

} // namespace Test
