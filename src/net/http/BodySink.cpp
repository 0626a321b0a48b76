#include "net/http/BodySink.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"

namespace CurlQuarn {
namespace {

namespace fs = std::filesystem;

// libcurl hands a body over in pieces of 16 KiB; a system call for each would set the pace of a fast download.
constexpr std::size_t FileBufferSize = 256 * 1024;

} // namespace

BodySink::BodySink(const std::string& path, std::uintmax_t keptLength)
    : m_path(path), m_keptLength(keptLength), m_fileBuffer(std::make_unique_for_overwrite<char[]>(FileBufferSize)) {
    Engine::Files::PrepareFile(path);
    if (keptLength > 0) fs::resize_file(path, keptLength);
    m_file.reset(std::fopen(path.c_str(), keptLength > 0 ? "abe" : "wbe"));
    if (!m_file) Fail();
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
    m_file.reset();
    std::error_code ignored;
    if (m_keptLength > 0) fs::resize_file(m_path, m_keptLength, ignored);
    else fs::remove(m_path, ignored);
}

void BodySink::Fail() const {
    throw Engine::Error("cannot write '{}': {}", m_path, std::generic_category().message(errno));
}

} // namespace CurlQuarn
