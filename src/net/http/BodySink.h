#pragma once

#include "engine/base/io/Bytes.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace CurlQuarn {

/// Where the body of one attempt goes as it arrives. Every failure throws.
class BodySink {
public:
    /// Into memory.
    BodySink() = default;

    /// Into a file, after at most its first `keep` bytes, opened as `Engine::Files::OpenToReceive` opens it: missing
    /// folders are made, and nothing is written through a link or waits on what stands there.
    BodySink(const std::string& path, std::uintmax_t keep);

    /// Of what the file held, the length that the body follows.
    std::uintmax_t KeptLength() const { return m_keptLength; }

    void Write(Engine::ByteView bytes);

    /// Returns the body, or none once a file has taken all of it.
    std::optional<Engine::Bytes> Close();

    /// Forgets what has arrived: the memory is given back, and a file is cut back to what it kept, or thrown away when
    /// that was nothing.
    void Discard() noexcept;

private:
    [[noreturn]] void Fail(int code = errno) const;

    Engine::Bytes m_memory;
    std::string m_path;
    std::uintmax_t m_keptLength = 0;

    // Declared before the file, which flushes it as it closes.
    std::unique_ptr<char[]> m_fileBuffer;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{nullptr, std::fclose};
};

} // namespace CurlQuarn
