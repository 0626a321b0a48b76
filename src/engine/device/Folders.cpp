/*
 * Fixes the content and data folders once at construction, derives the shared and cache folders
 * from the latter, and offers all four as static properties.
 */
#include "engine/device/Folders.h"

#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"

#include <filesystem>

namespace Engine {

ENGINE_REGISTER(Folders);

void Folders::Describe(Type<Folders>& type) {
    type.StaticProperty("content", &Folders::Content)
        .StaticProperty("data", &Folders::Data)
        .StaticProperty("persistent", &Folders::Persistent)
        .StaticProperty("temporaryCache", &Folders::TemporaryCache);
}

// Made absolute here, relative paths no longer depend on later changes of the working directory.
// m_kept is built from m_data, so it has to be declared after it.
Folders::Folders(const std::string& content, const std::string& data)
    : m_content(std::filesystem::absolute(content).lexically_normal()),
      m_data(std::filesystem::absolute(data).lexically_normal()), m_kept(m_data) {}

const std::string& Folders::Content() {
    return Get().m_content;
}

const std::string& Folders::Data() {
    return Get().m_data;
}

std::string Folders::Persistent() {
    return Files::Join(Data(), "Shared");
}

std::string Folders::TemporaryCache() {
    return Files::Join(Data(), "Cache");
}

const Folders& Folders::Get() {
    const Folders* folders = Services::Find<Folders>();
    if (!folders) throw Error("the application is not running");
    return *folders;
}

} // namespace Engine
