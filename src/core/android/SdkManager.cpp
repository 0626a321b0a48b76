/*
 * Carries an advert from request to result, telling analytics and the scripts at each stage.
 * ShowAd stores the tag and starts the video; the advert service's callbacks then start a timer,
 * note the reward and, on closing, build a result that goes through OnAdOver, the entry the
 * Android side also uses. OnAdOver takes the tag, stops the timer and raises the event. The steps
 * share the tag and the reward flag, and the callbacks are added in OnEnable and removed in
 * OnDisable.
 */
#include "core/android/SdkManager.h"

#include "content/assets/AssetManager.h"
#include "core/android/NativeInterface.h"
#include "core/log/LogTool.h"
#include "engine/base/Log.h"
#include "engine/base/io/Documents.h"
#include "engine/base/types/Type.h"
#include "engine/device/sdk/AdvertSdk.h"
#include "engine/device/sdk/AnalyticsSdk.h"
#include "engine/device/sdk/Sdks.h"
#include "proto/schemas/config.pb.h"

using namespace Engine;
using VEXA::Native::NativeInterface;

namespace {

// The numbers reach the scripts as "code", in the same field as the advert service's own error
// codes, so changing one changes what the scripts see.
enum class AdResult { Rewarded = 0, NoVideo = -1, ClosedEarly = -2 };

std::string Json(ValueMap entries) {
    return Documents::ToJson(Value::Map(std::move(entries)));
}

// For an advert that was played, OnAdOver replaces the text "0" with a number of seconds; a
// NoVideo result bypasses that method and keeps the text.
std::string ResultJson(AdResult code, const std::string& tag) {
    return Json({{"code", static_cast<int>(code)}, {"msg", ""}, {"tag", tag}, {"duration", "0"}});
}

void ReportAdvert(AdvertReport::Action action, const std::string& tag,
                  std::optional<std::chrono::seconds> duration = {}) {
    const Sdks& sdks = Sdks::Get();
    sdks.analytics->Record({action, std::string(sdks.adverts->Name()), tag, duration});
}

} // namespace

ENGINE_REGISTER(SdkManager);

void SdkManager::Describe(Type<SdkManager>& type) {
    DescribeManager(type)
        .PrivateField("appKey", &SdkManager::appKey)
        .Static("ShowAd(tag)", &ShowAd)
        .Static("InitGA(customId)", &InitGA)
        .Static("ReportAdButtonShow(tag = '')", &ReportAdButtonShow)
        .Static("Report(data = '')", &Report)
        .Method("OnPelmLogin(accountInfo)", &SdkManager::OnPelmLogin)
        .Method("OnPelmSwitchAccount(accountInfo)", &SdkManager::OnPelmSwitchAccount)
        .Method("OnPelmLogout()", &SdkManager::OnPelmLogout)
        .Method("OnPelmLoginError(msg)", &SdkManager::OnPelmLoginError)
        .Method("OnAdShow(msg)", &SdkManager::OnAdShow)
        .Method("OnAdOver(msg)", &SdkManager::OnAdOver);
}

void SdkManager::ShowAd(std::string tag) {
    Instance()->Show(tag);
    NativeInterface::External_ReportGameEvent(
        Json({{"eventName", "af_ad_click"}, {"params", Value::Map({{"af_adrev_ad_type", tag}})}}));
    ReportAdvert(AdvertReport::Action::Show, tag);
}

void SdkManager::InitGA(std::string_view customId) {
    Sdks::Get().analytics->SetUserId(customId);
    Sdks::Get().analytics->Initialize();
}

void SdkManager::OnAdOver(std::string_view msg) {
    const Table result = NativeInterface::DecodeJson(msg);
    if (!result) return VEXA::Debug::LogTool::LogWarning("Native", "Skip an advert result:{}", msg);

    // Taken before the event, whose listener may well show the next advert.
    const std::string tag = std::exchange(_currentAdTag, {});
    // OnVideoOpened started the timer under this same tag. The cast truncates, so 12.9 seconds are
    // reported as 12.
    const auto duration = std::chrono::duration_cast<std::chrono::seconds>(Sdks::Get().analytics->StopTimer(tag));
    ReportAdvert(AdvertReport::Action::RewardReceived, tag, duration);
    result.Set("duration", duration.count());
    TriggerEvent("OnAdOver", result);
}

void SdkManager::OnFirstFrame() {
    // The build version is set only when the asset manager and its version information both exist;
    // adverts are initialized either way.
    if (const auto assets = VEXA::Asset::AssetManager::Instance(); assets && assets->VersionInfo)
        Sdks::Get().analytics->SetBuild(assets->VersionInfo->appversion());
    Sdks::Get().adverts->Initialize(appKey, true);
}

void SdkManager::OnEnable() {
    AdvertSdk& adverts = *Sdks::Get().adverts;
    adverts.opened.Add({this, &SdkManager::OnVideoOpened});
    adverts.rewarded.Add({this, &SdkManager::OnVideoRewarded});
    adverts.showFailed.Add({this, &SdkManager::OnVideoShowFailed});
    adverts.closed.Add({this, &SdkManager::OnVideoClosed});
    SingletonBehaviour::OnEnable();
}

void SdkManager::OnDisable() {
    // Each pair of object and method has to match one added in OnEnable, or the service would keep
    // calling this component while it is disabled.
    AdvertSdk& adverts = *Sdks::Get().adverts;
    adverts.opened.Remove({this, &SdkManager::OnVideoOpened});
    adverts.rewarded.Remove({this, &SdkManager::OnVideoRewarded});
    adverts.showFailed.Remove({this, &SdkManager::OnVideoShowFailed});
    adverts.closed.Remove({this, &SdkManager::OnVideoClosed});
    SingletonBehaviour::OnDisable();
}

void SdkManager::Show(const std::string& tag) {
    TriggerEvent("OnAdLoad");
    // Stored before ShowVideo, because OnVideoOpened uses the tag as its timer key and
    // OnVideoClosed puts it in the result.
    _currentAdTag = tag;
    // With no video ready the result is raised at once, before ShowAd reports its click event.
    if (AdvertSdk& adverts = *Sdks::Get().adverts; adverts.IsVideoReady()) adverts.ShowVideo();
    else TriggerEvent("OnAdOver", NativeInterface::DecodeJson(ResultJson(AdResult::NoVideo, tag)));
}

void SdkManager::OnVideoOpened() {
    Sdks::Get().analytics->StartTimer(_currentAdTag);
}

void SdkManager::OnVideoShowFailed(int code) {
    const std::string tag = std::exchange(_currentAdTag, {});
    TriggerEvent("OnAdOver", NativeInterface::DecodeJson(Json({{"code", code}, {"tag", tag}})));
    Log::Information(fmt::format("AdShowFailed:{}", code));
}

void SdkManager::OnVideoClosed() {
    // The exchange reads and clears the reward flag in one step, so a reward counts for a single
    // close: with it the code is 0, and a following close without one gives -2.
    OnAdOver(ResultJson(std::exchange(_Rewarded, false) ? AdResult::Rewarded : AdResult::ClosedEarly, _currentAdTag));
}
