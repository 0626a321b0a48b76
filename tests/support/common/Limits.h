#pragma once

#include <linux/capability.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Test {

/// While it lives, no file of the process grows beyond `bytes`: a write that would make one larger fails with "File
/// too large", as on a device with no more room, and no signal ends the process. Any thread's writes count.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit m_previous{};
    struct sigaction m_previousAction{};
};

/// While it lives, the process can open no more than `more` files, folders or sockets beyond those that it has open
/// now: the next one fails with "Too many open files". Any thread's count. The sanitizers' checks take two for a
/// moment, so a test under them leaves at least those.
class DescriptorLimit {
public:
    explicit DescriptorLimit(std::size_t more);
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit();

private:
    rlimit m_previous{};
};

/// While it lives, the calling thread can make nothing in `folder`, and is refused with "Permission denied": the folder
/// is read-only, and a thread of root's lays down meanwhile its power to write where the permissions say no. Other
/// threads write as before, but a thread that it starts meanwhile lacks that power for good.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::filesystem::path folder);
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    ~UnwritableFolder();

private:
    std::filesystem::path m_folder;
    std::filesystem::perms m_permissions;
    bool m_hasLaidDownItsPower = false;
    __user_cap_data_struct m_capabilities[2]{}; ///< the thread's own before
};

} // namespace Test
