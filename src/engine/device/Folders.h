#pragma once

#include "engine/base/Service.h"
#include "engine/base/io/Files.h"

#include <string>

namespace Engine {

template <class T>
class Type;

/// Where the application's files lie. The paths are absolute; whoever writes first makes the folder. The data folder is
/// the file layer's kept folder while this lives.
class Folders final : public Service {
public:
    Folders(const std::string& content, const std::string& data);

    /// The packed content that ships with the application. Read-only.
    static const std::string& Content();

    /// The application's private, writable root.
    static const std::string& Data();

    /// For files that other programs may be handed.
    static std::string Persistent();

    /// For files that the system may delete while the application is not running.
    static std::string TemporaryCache();

    static void Describe(Type<Folders>& type);

private:
    static const Folders& Get();

    std::string m_content;
    std::string m_data;
    Files::KeptFolder m_kept;
};

} // namespace Engine
