/*
 * Runs the `openssl` program twice: the first run makes a self-signed authority, and the second a
 * server certificate signed with that authority's key. A run that exits with anything but 0 throws
 * with what the program printed.
 */
#include "support/common/Certificates.h"

#include "engine/base/Error.h"
#include "support/common/Process.h"

namespace Test {
namespace {

void Issue(const std::string& certificate, const std::string& key, std::initializer_list<std::string> options) {
    std::vector<std::string> command{
        "openssl", "req",   "-x509", "-newkey", "ec",        "-pkeyopt", "ec_paramgen_curve:P-256",
        "-nodes",  "-days", "2",     "-out",    certificate, "-keyout",  key};
    command.insert(command.end(), options);
    Process process(command);
    if (process.Wait() != 0) throw Engine::Error(process.Output());
}

} // namespace

Certificates::Certificates() {
    const std::string authorityKey = m_folder / "authority.key";
    // Has to come first, since the next command reads both files written here.
    Issue(authority, authorityKey, {"-subj", "/CN=Test authority"});
    Issue(certificate, key,
          {"-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-CA", authority, "-CAkey",
           authorityKey});
}

} // namespace Test
