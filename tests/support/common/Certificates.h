#pragma once

#include "support/common/Paths.h"

namespace Test {

/// A throw-away authority, and a server certificate from it that is good for the name "localhost" alone.
/// Each member is the path of a PEM file.
class Certificates {
    TempFolder m_folder;

public:
    Certificates();

    const std::string authority = m_folder / "authority.pem";
    const std::string certificate = m_folder / "server.pem";
    const std::string key = m_folder / "server.key";
};

} // namespace Test
