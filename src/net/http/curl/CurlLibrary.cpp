#include "net/http/curl/CurlLibrary.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/io/Files.h"
#include "engine/device/Folders.h"
#include "net/http/curl/CurlLog.h"

namespace CurlQuarn {
namespace {

using namespace Engine;

constexpr std::string_view CertificateBundleName = "cacert";

// By value; libcurl itself offers only descriptions. Retired codes have no name.
// clang-format off
constexpr std::string_view CodeNames[] = {
    "OK", "UNSUPPORTED_PROTOCOL", "FAILED_INIT", "URL_MALFORMAT", "NOT_BUILT_IN", "COULDNT_RESOLVE_PROXY",
    "COULDNT_RESOLVE_HOST", "COULDNT_CONNECT", "WEIRD_SERVER_REPLY", "REMOTE_ACCESS_DENIED", "FTP_ACCEPT_FAILED",
    "FTP_WEIRD_PASS_REPLY", "FTP_ACCEPT_TIMEOUT", "FTP_WEIRD_PASV_REPLY", "FTP_WEIRD_227_FORMAT",
    "FTP_CANT_GET_HOST", "HTTP2", "FTP_COULDNT_SET_TYPE", "PARTIAL_FILE", "FTP_COULDNT_RETR_FILE", "",
    "QUOTE_ERROR", "HTTP_RETURNED_ERROR", "WRITE_ERROR", "", "UPLOAD_FAILED", "READ_ERROR", "OUT_OF_MEMORY",
    "OPERATION_TIMEDOUT", "", "FTP_PORT_FAILED", "FTP_COULDNT_USE_REST", "", "RANGE_ERROR", "HTTP_POST_ERROR",
    "SSL_CONNECT_ERROR", "BAD_DOWNLOAD_RESUME", "FILE_COULDNT_READ_FILE", "LDAP_CANNOT_BIND", "LDAP_SEARCH_FAILED",
    "", "FUNCTION_NOT_FOUND", "ABORTED_BY_CALLBACK", "BAD_FUNCTION_ARGUMENT", "", "INTERFACE_FAILED", "",
    "TOO_MANY_REDIRECTS", "UNKNOWN_OPTION", "SETOPT_OPTION_SYNTAX", "", "", "GOT_NOTHING", "SSL_ENGINE_NOTFOUND",
    "SSL_ENGINE_SETFAILED", "SEND_ERROR", "RECV_ERROR", "", "SSL_CERTPROBLEM", "SSL_CIPHER",
    "PEER_FAILED_VERIFICATION", "BAD_CONTENT_ENCODING", "", "FILESIZE_EXCEEDED", "USE_SSL_FAILED",
    "SEND_FAIL_REWIND", "SSL_ENGINE_INITFAILED", "LOGIN_DENIED", "TFTP_NOTFOUND", "TFTP_PERM", "REMOTE_DISK_FULL",
    "TFTP_ILLEGAL", "TFTP_UNKNOWNID", "REMOTE_FILE_EXISTS", "TFTP_NOSUCHUSER", "", "", "SSL_CACERT_BADFILE",
    "REMOTE_FILE_NOT_FOUND", "SSH", "SSL_SHUTDOWN_FAILED", "AGAIN", "SSL_CRL_BADFILE", "SSL_ISSUER_ERROR",
    "FTP_PRET_FAILED", "RTSP_CSEQ_ERROR", "RTSP_SESSION_ERROR", "FTP_BAD_FILE_LIST", "CHUNK_FAILED",
    "NO_CONNECTION_AVAILABLE", "SSL_PINNEDPUBKEYNOTMATCH", "SSL_INVALIDCERTSTATUS", "HTTP2_STREAM",
    "RECURSIVE_API_CALL", "AUTH_ERROR", "HTTP3", "QUIC_CONNECT_ERROR", "PROXY", "SSL_CLIENTCERT",
    "UNRECOVERABLE_POLL"};
// clang-format on
static_assert(CodeNames[CURLE_ABORTED_BY_CALLBACK] == "ABORTED_BY_CALLBACK" && CodeNames[CURLE_PROXY] == "PROXY");

void InstallCertificateBundle(const std::string& path) {
    const auto* packaged = Resources::Load<TextAsset>(CertificateBundleName);
    if (!packaged) return;
    Files::CreateFolders(Folders::Persistent());
    Files::WriteAtomically(path, packaged->GetBytes());
}

} // namespace

std::string NameOf(CurlCode code) {
    const bool named = code >= 0 && code < std::ssize(CodeNames) && !CodeNames[code].empty();
    return named ? std::string(CodeNames[code]) : std::to_string(code);
}

std::unique_lock<std::recursive_mutex> LockWorker() {
    static std::recursive_mutex mutex;
    return std::unique_lock(mutex);
}

CurlLibrary::CurlLibrary() : m_certificateBundle(Files::Join(Folders::Persistent(), CertificateBundleName)) {
    // Plain HTTP can do without the bundle, so a full disk does not stop the start.
    if (!Files::Exists(m_certificateBundle)) Contained([&] { InstallCertificateBundle(m_certificateBundle); });
    static const CURLcode s_started = curl_global_init(CURL_GLOBAL_ALL);
    CurlLog::Assert(s_started == CURLE_OK, "libcurl failed to start");
}

} // namespace CurlQuarn
