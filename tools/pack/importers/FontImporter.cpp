#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "pack/Importer.h"

namespace Pack {
namespace {

using namespace Engine;

constexpr auto FontType = "Engine.Font";

std::vector<AssetRecord> ImportFontFile(const SourceFile& file) {
    return {{file.name, FontType, file.settings, file.Read()}};
}

/// The file that a link names: one of the trees, taken from the link's folder, or else one beside the link.
Bytes ReadLinked(const SourceFile& link, std::string_view linked) {
    try {
        return link.ReadInArea(link.Locate(linked));
    } catch (const Error&) {
        return Files::Read(link.path.parent_path() / linked);
    }
}

/// A font's fields with the path of its file as "$file", for a font that is installed and not kept in the tree.
std::vector<AssetRecord> ImportFontLink(const SourceFile& file) {
    const Value document = Documents::FromJson(file.Read());
    if (!document["$file"].IsText()) throw Error("expected the path of a font file as \"$file\"");
    return {{file.name, FontType, document, ReadLinked(file, document["$file"].AsText())}};
}

const ImporterFor s_fontFiles({"ttf", "otf", "ttc"}, ImportFontFile);
const ImporterFor s_fontLinks({"font.json"}, ImportFontLink);

} // namespace
} // namespace Pack
