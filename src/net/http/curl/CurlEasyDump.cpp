// What a request logs when it ends.

#include "net/http/Ascii.h"
#include "net/http/Secrets.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlLog.h"

namespace CurlQuarn {
namespace {

using namespace VEXA::Network;

constexpr std::size_t LongestRawBody = 1024;

std::size_t LengthOf(const std::optional<Engine::Bytes>& body) {
    return body ? body->size() : 0;
}

std::string Summary(const CurlEasy& request) {
    std::optional<std::string> url, address;
    std::int64_t uploadLength = 0, downloadLength = 0;
    double seconds = 0;
    request.GetInfo(CURLINFO_EFFECTIVE_URL, url);
    request.GetInfo(CURLINFO_PRIMARY_IP, address);
    request.GetInfo(CURLINFO_CONTENT_LENGTH_UPLOAD_T, uploadLength);
    request.GetInfo(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, downloadLength);
    request.GetInfo(CURLINFO_TOTAL_TIME, seconds);
    return fmt::format("[{}] {}({}) [{} {} {}] [{}({}) | {}({}) | {:.3f} ms]\n", Ascii::Upper(request.method),
                       Secrets::Masked(url.value_or("")), address.value_or(""), request.httpVersion, request.status,
                       request.message, uploadLength, LengthOf(request.outData), downloadLength,
                       LengthOf(request.inData), seconds * 1000);
}

std::string HeaderLines(std::string_view side, const std::optional<HeaderDict>& headers) {
    if (!headers) return {};
    std::string lines = fmt::format("-- {} Headers --\n", side);
    for (const auto& [name, value] : *headers)
        lines += fmt::format("[{}] {}\n", name, Secrets::IsSecret(name) ? Secrets::Mask : Secrets::Masked(value));
    return lines;
}

/// A secret in binary data has no name to be found by, so such data is not shown at all.
std::string_view RawText(Engine::ByteView body) {
    const auto isBinary = [](unsigned char byte) { return byte < ' ' && byte != '\t' && byte != '\r' && byte != '\n'; };
    const Engine::ByteView shown = body.substr(0, LongestRawBody);
    return std::ranges::any_of(shown, isBinary) ? "<binary>" : shown;
}

std::string BodyLines(std::string_view side, const CurlEasy& request, const std::optional<Engine::Bytes>& body,
                      std::optional<std::string> (CurlDecoder::*decode)(const CurlEasy&) const) {
    if (LengthOf(body) == 0) return {};
    const auto decoded = request.decoder ? (*request.decoder.*decode)(request) : std::nullopt;
    return fmt::format("-- {} Body -- [ {} ]\n{}\n", side, body->size(),
                       Secrets::Masked(decoded ? *decoded : RawText(*body)));
}

} // namespace

void CurlEasy::Dump() const {
    try {
        std::string text = Summary(*this);
        if (debug) {
            text += HeaderLines("Request", outHeader);
            text += BodyLines("Request", *this, outData, &CurlDecoder::DecodeOutData);
            text += HeaderLines("Response", inHeader);
            text += BodyLines("Response", *this, inData, &CurlDecoder::DecodeInData);
        }
        CurlLog::Log(text);
    } catch (const std::exception& failure) {
        LogUnexpected(failure);
    }
}

} // namespace CurlQuarn
