#pragma once

#include "core/managers/SingletonBehaviour.h"

/// Ties the advert, analytics and account services to the scripts, which hear from all three by events.
///
/// An advert begins with "OnAdLoad" and ends with "OnAdOver", whose table has the placement's "tag" and a "code":
/// 0 for watched to the reward, -1 for none available, -2 for closed early, else the network's error. The first
/// three come with "msg" and with "duration" in seconds, which for -1 is the text "0".
class SdkManager final : public VEXA::Utility::SingletonBehaviour<SdkManager> {
public:
    /// One advert at a time: a second call before the result replaces the tag. Throws without the manager.
    static void ShowAd(std::string tag);

    /// Starts analytics for that user.
    static void InitGA(std::string_view customId);

    // Scripts may call these, and nothing is reported.
    static void ReportAdButtonShow(std::string_view /*tag*/) {}
    static void Report(std::string_view /*data*/) {}

    // Messages from the Android side.
    void OnPelmLogin(std::string_view accountInfo) { TriggerEvent("OnPelmLogin", accountInfo); }
    void OnPelmSwitchAccount(std::string_view accountInfo) { TriggerEvent("OnPelmSwitchAccount", accountInfo); }
    void OnPelmLogout() { TriggerEvent("OnPelmLogout"); }
    void OnPelmLoginError(std::string_view msg) { TriggerEvent("OnPelmLoginError", msg); }
    void OnAdShow(std::string_view /*msg*/) {}

    /// Ends the advert with the result in that JSON text. A malformed one is logged, and changes nothing.
    void OnAdOver(std::string_view msg);

    static void Describe(Engine::Type<SdkManager>& type);

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(const std::string& tag);
    void OnVideoOpened();
    void OnVideoRewarded(const std::string& /*placement*/) { _Rewarded = true; }
    void OnVideoShowFailed(int code);
    void OnVideoClosed();

    bool _Rewarded = false;
    std::string appKey;
    std::string _currentAdTag;
};
