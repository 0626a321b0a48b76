/*
 * Plays the account service by sending messages to one scene object. `Login` and `SwitchAccount`
 * differ only in the success message that they give to `Report`.
 */
#include "engine/device/sdk/desktop/DesktopAccount.h"

#include "engine/base/types/Type.h"
#include "engine/device/android/DesktopAndroid.h"

namespace Engine {
namespace {

void Send(std::string method, std::string text) {
    DesktopAndroid::Get().SendMessage("(Singleton)_SdkManager", std::move(method), std::move(text));
}

} // namespace

ENGINE_REGISTER(DesktopAccount);

void DesktopAccount::Describe(Type<DesktopAccount>& type) {
    type.Property("accountInfo", &DesktopAccount::accountInfo)
        .Method("Login()", &DesktopAccount::Login)
        .Method("SwitchAccount()", &DesktopAccount::SwitchAccount)
        .Method("Logout()", &DesktopAccount::Logout);
}

void DesktopAccount::Logout() const {
    Send("OnPelmLogout", "");
}

void DesktopAccount::Report(std::string success) const {
    // Only an unset `accountInfo` fails; an empty string is still an account. A failed switch is
    // reported as a login error too.
    if (accountInfo) Send(std::move(success), *accountInfo);
    else Send("OnPelmLoginError", "there is no account");
}

} // namespace Engine
