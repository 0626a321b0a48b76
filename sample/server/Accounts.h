#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Sample {

/// The guests that have signed up since the server started, and their tokens. Any thread may use it.
class Accounts {
public:
    struct Guest {
        std::string entryId;
        std::string password;
        std::string openId;
    };

    Guest SignUp();

    /// A new token for the guest, and the guest's open id; none for a wrong entry or password.
    std::optional<std::pair<std::string, std::string>> SignIn(const std::string& entryId, const std::string& password);

    bool IsTokenOf(const std::string& openId, const std::string& token) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Guest> m_guestsByEntry;
    std::map<std::string, std::string> m_openIdsByToken;
};

} // namespace Sample
