#pragma once

#include <optional>
#include <string>

namespace Engine {

template <class T>
class Type;

/// Stands in for the publisher's account service. The real one decides by itself when a player logs in or out;
/// here a script or a test does.
class DesktopAccount {
public:
    /// What a login reports. While there is none, logins fail.
    std::optional<std::string> accountInfo;

    void Login() const { Report("OnPelmLogin"); }
    void SwitchAccount() const { Report("OnPelmSwitchAccount"); }
    void Logout() const;

    static void Describe(Type<DesktopAccount>& type);

private:
    void Report(std::string success) const;
};

} // namespace Engine
