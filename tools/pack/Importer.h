#pragma once

#include "engine/assets/BundleFile.h"

#include <filesystem>

namespace Pack {

/// One authored file. Its name ends at its first dot and its extension is the rest: "Hero.table.json".
struct SourceFile {
    std::filesystem::path path;
    std::string name;
    std::string extension;

    /// The document of the file beside it that has ".json" appended to its whole name, or none.
    Engine::Value settings;

    /// The path by which documents refer to its assets: "Art/Hero".
    std::string reference;

    Engine::Bytes Read() const;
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
