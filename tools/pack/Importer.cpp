/*
 * Maps extensions to importers, which `ImporterFor` objects register as they are constructed, and
 * resolves the paths that a source file gives against its area's listing.
 */
#include "pack/Importer.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"

#include <map>

namespace Pack {
namespace {

// A static inside the function exists from the first call, so importers can register from other
// source files whatever order those are initialized in.
std::map<std::string_view, Importer>& Importers() {
    static std::map<std::string_view, Importer> importers;
    return importers;
}

} // namespace

Engine::Bytes SourceFile::Read() const {
    return Engine::Files::Read(path);
}

std::string SourceFile::Locate(std::string_view relative, std::string_view from) const {
    const std::filesystem::path given(relative);
    // From "Art/Hero.json", "../Fonts/a.ttf" becomes "Fonts/a.ttf", while "../../a.ttf" keeps a
    // leading ".." and is refused.
    const std::filesystem::path joined =
        (std::filesystem::path(from.empty() ? inArea : from).parent_path() / given).lexically_normal();
    if (given.is_absolute() || joined.empty() || *joined.begin() == "..")
        throw Engine::Error("'{}' lies outside the tree", relative);
    const std::string found = joined.generic_string();
    if (!listing || !listing->contains(found)) throw Engine::Error("no source tree has '{}'", found);
    return found;
}

Engine::Bytes SourceFile::ReadInArea(const std::string& file) const {
    return Engine::Files::Read(listing->at(file));
}

ImporterFor::ImporterFor(std::initializer_list<std::string_view> extensions, Importer importer) {
    // The keys are views, so the extension texts must outlive the registry, as literals do.
    // `emplace` keeps the importer that registered first.
    for (const std::string_view extension : extensions) Importers().emplace(extension, importer);
}

Importer ImporterFor::Find(std::string_view extension) {
    const auto found = Importers().find(extension);
    if (found == Importers().end()) throw Engine::Error("files of the kind '.{}' cannot be packed", extension);
    return found->second;
}

} // namespace Pack
