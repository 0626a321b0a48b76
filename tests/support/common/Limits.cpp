/*
 * Makes writes, opens and the creation of files fail for as long as an object lives, by changing
 * the limits of the process or the rights of the thread. Each constructor keeps the previous
 * state, and the destructor puts it back. Objects of one kind that overlap therefore have to go in
 * the reverse order of their making.
 */
#include "support/common/Limits.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Test {
namespace {

// Lowers the soft limit alone: the hard one stays, so that an unprivileged process can raise the
// soft one again.
void Set(int resource, rlim_t soft, const rlimit& previous) {
    const rlimit limit{soft, previous.rlim_max};
    if (setrlimit(resource, &limit) != 0) throw std::system_error(errno, std::generic_category(), "setrlimit");
}

} // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    struct sigaction ignored{};
    // By default this signal ends the process; ignored, it leaves the write to fail with `EFBIG`.
    ignored.sa_handler = SIG_IGN;
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0 || sigaction(SIGXFSZ, &ignored, &m_previousAction) != 0)
        throw std::system_error(errno, std::generic_category(), "a limit of the file size");
    try {
        Set(RLIMIT_FSIZE, static_cast<rlim_t>(bytes), m_previous);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
        throw;
    }
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes back before the signal's action, so that no write in between meets the
    // lowered limit with the deadly default.
    setrlimit(RLIMIT_FSIZE, &m_previous);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

DescriptorLimit::DescriptorLimit(std::size_t more) {
    if (getrlimit(RLIMIT_NOFILE, &m_previous) != 0)
        throw std::system_error(errno, std::generic_category(), "getrlimit");
    // A new descriptor takes the lowest free number, and the limit bounds the numbers: below it lie as many free
    // ones as are allowed.
    rlim_t limit = 0;
    // With 0, 1, 2 and 5 open and `more` at 2, the numbers 3 and 4 are counted and the limit
    // becomes 5. Descriptors above the limit stay open.
    for (std::size_t free = 0; free < more; ++limit)
        if (fcntl(static_cast<int>(limit), F_GETFD) == -1 && errno == EBADF) ++free;
    Set(RLIMIT_NOFILE, limit, m_previous);
}

DescriptorLimit::~DescriptorLimit() {
    setrlimit(RLIMIT_NOFILE, &m_previous);
}

UnwritableFolder::UnwritableFolder(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_permissions(std::filesystem::status(m_folder).permissions()) {
    using enum std::filesystem::perms;
    std::filesystem::permissions(m_folder, m_permissions & ~(owner_write | group_write | others_write));
    // Capabilities are the thread's own. The power stays permitted, to be taken up again in the destructor.
    if (geteuid() != 0) return;
    // The 0 stands for the calling thread, so the destructor has to run on the same thread to give
    // the power back.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, m_capabilities) != 0) return;
    __user_cap_data_struct lowered[2] = {m_capabilities[0], m_capabilities[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    m_hasLaidDownItsPower = syscall(SYS_capset, &header, lowered) == 0;
}

UnwritableFolder::~UnwritableFolder() {
    if (m_hasLaidDownItsPower) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_capabilities);
    }
    std::error_code ignored;
    std::filesystem::permissions(m_folder, m_permissions, ignored);
}

} // namespace Test
