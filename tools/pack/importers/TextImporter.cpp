#include "engine/script/LuaEnvironment.h"
#include "pack/Importer.h"

namespace Pack {
namespace {

std::vector<Engine::AssetRecord> ImportText(const SourceFile& file) {
    return {{file.name, "Engine.TextAsset", {}, file.Read()}};
}

std::vector<Engine::AssetRecord> ImportScript(const SourceFile& file) {
    std::vector<Engine::AssetRecord> assets = ImportText(file);
    // Compiled and never run, so that a syntax error fails here and not on a player's device.
    Engine::LuaEnvironment().LoadCoroutine(assets.front().data, file.path.filename().string());
    return assets;
}

const ImporterFor s_texts({"txt", "bytes"}, ImportText);
const ImporterFor s_scripts({"lua"}, ImportScript);

} // namespace
} // namespace Pack
