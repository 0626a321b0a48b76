/*
 * Keeps guests by entry id and open ids by token, in memory only. SignUp makes the credentials,
 * SignIn trades them for a token, and IsTokenOf checks that token later. Each takes the mutex for
 * its whole body.
 */
#include "server/Accounts.h"

#include <random>

namespace Sample {
namespace {

std::string RandomText() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

} // namespace

Accounts::Guest Accounts::SignUp() {
    const std::lock_guard lock(m_mutex);
    // Guests are never removed, so counting them under the lock gives each a different open id:
    // guest1, guest2 and so on.
    const Guest guest{RandomText(), RandomText(), fmt::format("guest{}", m_guestsByEntry.size() + 1)};
    return m_guestsByEntry[guest.entryId] = guest;
}

std::optional<std::pair<std::string, std::string>> Accounts::SignIn(const std::string& entryId,
                                                                    const std::string& password) {
    const std::lock_guard lock(m_mutex);
    const auto guest = m_guestsByEntry.find(entryId);
    if (guest == m_guestsByEntry.end() || guest->second.password != password) return std::nullopt;
    // Earlier tokens stay valid after a new sign-in.
    return *m_openIdsByToken.emplace(RandomText(), guest->second.openId).first;
}

bool Accounts::IsTokenOf(const std::string& openId, const std::string& token) const {
    const std::lock_guard lock(m_mutex);
    const auto owner = m_openIdsByToken.find(token);
    return owner != m_openIdsByToken.end() && owner->second == openId;
}

} // namespace Sample
