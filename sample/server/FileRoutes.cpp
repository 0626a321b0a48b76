/*
 * Answers downloads under "/files/" through a content provider, which the HTTP library calls
 * repeatedly with the next offset, so at most 256 KiB of a file is read at a time.
 */
#include "server/FileRoutes.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "net/listener/HttpListener.h"
#include "server/SampleServer.h"

namespace Sample {
namespace {

using namespace Engine;

bool SendPiece(const std::string& path, std::size_t offset, std::size_t wanted, httplib::DataSink& sink) try {
    constexpr std::size_t LongestPiece = 256 * 1024;
    const Bytes piece = Files::Read(path, offset, std::min(wanted, LongestPiece));
    // A file of 600 KiB goes out as 256, 256 and 88. An empty read returns false to end the
    // transfer, which could otherwise not advance.
    return !piece.empty() && sink.write(piece.data(), piece.size());
} catch (const Error&) {
    return false;
}

} // namespace

// The library's own mount points would hold each whole file in memory.
void AddFileRoutes(SampleServer& server, std::string folder) {
    server.Http().Get("/files/(.+)", [folder](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const std::string path = Files::Join(folder, name);
        // Both checks come before file_size, which throws for a missing file.
        if (!Files::StaysInside(name) || !Files::Exists(path)) response.status = 404;
        else if (const std::size_t size = std::filesystem::file_size(path); size > 0)
            response.set_content_provider(size, "application/octet-stream", std::bind_front(SendPiece, path));
    });
}

} // namespace Sample
