#include "net/http/BodySink.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CurlQuarn {
namespace {

// libcurl hands a body over in pieces of 16 KiB; a system call for each would set the pace of a fast download.
constexpr std::size_t FileBufferSize = 256 * 1024;

} // namespace

BodySink::BodySink(const std::string& path, std::uintmax_t keep)
    : m_path(path), m_fileBuffer(std::make_unique_for_overwrite<char[]>(FileBufferSize)) {
    const Engine::Files::ReceivingFile file = Engine::Files::OpenToReceive(path, keep);
    m_keptLength = file.kept;
    m_file.reset(::fdopen(file.descriptor, "wb"));
    if (!m_file) {
        const int code = errno;
        ::close(file.descriptor);
        Fail(code);
    }
    std::setvbuf(m_file.get(), m_fileBuffer.get(), _IOFBF, FileBufferSize);
}

void BodySink::Write(Engine::ByteView bytes) {
    if (!m_file) m_memory += bytes;
    else if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) Fail();
}

std::optional<Engine::Bytes> BodySink::Close() {
    if (!m_file) return std::move(m_memory);
    if (std::fclose(m_file.release()) != 0) Fail();
    return std::nullopt;
}

void BodySink::Discard() noexcept {
    m_memory = Engine::Bytes();
    if (!m_file) return;
    // What waits in the buffer is not to be written.
    ::__fpurge(m_file.get());
    if (m_keptLength > 0) {
        ::ftruncate(::fileno(m_file.get()), static_cast<off_t>(m_keptLength));
        m_file.reset();
        return;
    }
    // Only a file that is still the one written goes, not what a script may have put in its place since.
    struct stat written{}, standing{};
    const bool isStanding = ::fstat(::fileno(m_file.get()), &written) == 0 && ::lstat(m_path.c_str(), &standing) == 0 &&
                            written.st_dev == standing.st_dev && written.st_ino == standing.st_ino;
    m_file.reset();
    if (isStanding) Engine::Files::Discard(m_path);
}

void BodySink::Fail(int code) const {
    throw Engine::Error("cannot write '{}': {}", m_path, std::generic_category().message(code));
}

} // namespace CurlQuarn
