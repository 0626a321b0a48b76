#pragma once

#include "engine/assets/BundleFile.h"

#include <filesystem>
#include <map>

namespace Pack {

/// The files of one area of all source trees, by their path within it: "Audio/Main/click.ogg". A later tree's file
/// stands in the place of an earlier one's.
using Listing = std::map<std::string, std::filesystem::path>;

/// One authored file. Its name ends at its first dot and its extension is the rest: "Hero.table.json".
struct SourceFile {
    std::filesystem::path path;
    std::string name;
    std::string extension;

    /// The document of the file beside it that has ".json" appended to its whole name, or none.
    Engine::Value settings;

    /// The path by which documents refer to its assets: "Art/Hero".
    std::string reference;

    /// Its path within its area, and the files of that area.
    std::string inArea;
    const Listing* listing = nullptr;

    Engine::Bytes Read() const;

    /// The path within the area of the file that `relative` names from the folder of `from`, by default this file's
    /// path within the area. It is looked for in all trees, so that a later tree's copy of a file still finds what
    /// lies beside the original. Throws when no tree has it, or when it lies outside the area.
    std::string Locate(std::string_view relative, std::string_view from = {}) const;

    /// A file of the area, by its path within it.
    Engine::Bytes ReadInArea(const std::string& file) const;
};

/// Turns a file into assets; into none, when other importers read it. What it throws is reported with the file.
using Importer = std::vector<Engine::AssetRecord> (*)(const SourceFile&);

/// At namespace scope beside the importer: `const ImporterFor s_images({"png", "jpg"}, ImportImage);`
class ImporterFor {
public:
    ImporterFor(std::initializer_list<std::string_view> extensions, Importer importer);

    /// Throws for an extension that has none.
    static Importer Find(std::string_view extension);
};

} // namespace Pack
