/*
 * Turns a language's JSON object into one text asset, in which each entry is the hash of its key
 * followed by its text. The key names themselves are not stored.
 */
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Error.h"
#include "pack/Importer.h"
#include "pack/importers/StrictJson.h"

namespace Pack {
namespace {

using namespace Engine;

/// The texts of one language, as an object from key to text.
std::vector<AssetRecord> ImportTexts(const SourceFile& file) {
    const Json texts = ParseStrictJson(file.Read());
    if (!texts.is_object()) throw Error("expected an object of texts, got {}", texts.type_name());

    Bytes records;
    // Remembers which key took each hash, so that a collision can name both keys. Without the
    // check two texts would share one hash in the asset.
    std::map<std::uint32_t, std::string> keyOfHash;
    for (const auto& [key, text] : texts.get_ref<const Json::object_t&>()) {
        if (!text.is_string()) throw Error("{}: expected text, got {}", key, text.type_name());
        const auto [first, isNew] = keyOfHash.emplace(VEXA::Utility::RuntimeUtilitly::CalculateHash(key), key);
        if (!isNew) throw Error("the keys '{}' and '{}' have the same hash; rename one", first->second, key);
        // The map's key is 32 bits wide, which fixes the type that is appended here.
        AppendLittleEndian(records, first->first);
        AppendCounted(records, text.get_ref<const std::string&>());
    }
    return {{file.name, "Engine.TextAsset", {}, std::move(records)}};
}

const ImporterFor s_texts({"locale.json"}, ImportTexts);

} // namespace
} // namespace Pack
