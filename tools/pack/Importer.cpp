#include "pack/Importer.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"

#include <map>

namespace Pack {
namespace {

std::map<std::string_view, Importer>& Importers() {
    static std::map<std::string_view, Importer> importers;
    return importers;
}

} // namespace

Engine::Bytes SourceFile::Read() const {
    return Engine::Files::Read(path);
}

ImporterFor::ImporterFor(std::initializer_list<std::string_view> extensions, Importer importer) {
    for (const std::string_view extension : extensions) Importers().emplace(extension, importer);
}

Importer ImporterFor::Find(std::string_view extension) {
    const auto found = Importers().find(extension);
    if (found == Importers().end()) throw Engine::Error("files of the kind '.{}' cannot be packed", extension);
    return found->second;
}

} // namespace Pack
