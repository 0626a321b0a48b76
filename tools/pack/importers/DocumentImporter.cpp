#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "pack/Importer.h"

namespace Pack {
namespace {

using namespace Engine;

AssetRecord RecordOf(const Value& document, const std::string& fileName) {
    if (!document.AsMap()) throw Error("expected an object, got {}", document.Description());
    return {document["$name"].Or(fileName), document["$type"].Or<std::string>("Engine.ObjectTemplate"), document};
}

/// An asset of the class that "$type" names, or else a template. A list is several, each with its "$name".
std::vector<AssetRecord> ImportDocument(const SourceFile& file) {
    const Value document = Documents::FromJson(file.Read());
    if (!document.AsList()) return {RecordOf(document, file.name)};
    std::vector<AssetRecord> assets;
    for (const Value& item : *document.AsList()) assets.push_back(RecordOf(item, file.name));
    return assets;
}

const ImporterFor s_documents({"json"}, ImportDocument);

} // namespace
} // namespace Pack
