#include "support/common/Limits.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Test {
namespace {

void Set(int resource, rlim_t soft, const rlimit& previous) {
    const rlimit limit{soft, previous.rlim_max};
    if (setrlimit(resource, &limit) != 0) throw std::system_error(errno, std::generic_category(), "setrlimit");
}

} // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    struct sigaction ignored{};
    ignored.sa_handler = SIG_IGN;
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0 || sigaction(SIGXFSZ, &ignored, &m_previousAction) != 0)
        throw std::system_error(errno, std::generic_category(), "a limit of the file size");
    try {
        Set(RLIMIT_FSIZE, static_cast<rlim_t>(bytes), m_previous);
    } catch (...) {
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
        throw;
    }
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

DescriptorLimit::DescriptorLimit(std::size_t more) {
    if (getrlimit(RLIMIT_NOFILE, &m_previous) != 0)
        throw std::system_error(errno, std::generic_category(), "getrlimit");
    // A new descriptor takes the lowest free number, and the limit bounds the numbers: below it lie as many free
    // ones as are allowed.
    rlim_t limit = 0;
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
    // The rights to files are the thread's own, and taken back in the destructor.
    constexpr uid_t Nobody = 65534;
    if (geteuid() == 0) m_previousUser = setfsuid(Nobody);
}

UnwritableFolder::~UnwritableFolder() {
    if (m_previousUser >= 0) setfsuid(static_cast<uid_t>(m_previousUser));
    std::error_code ignored;
    std::filesystem::permissions(m_folder, m_permissions, ignored);
}

} // namespace Test
