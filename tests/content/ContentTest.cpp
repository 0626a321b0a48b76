#include "content/ContentTest.h"

#include "engine/base/types/Type.h"
#include "pack/Packer.h"

namespace Test {

using namespace Engine;

ENGINE_REGISTER(ChainLink);

void ChainLink::Describe(Type<ChainLink>& type) {
    type.Base<Asset>().Field("next", &ChainLink::next);
}

void ContentTest::Boot() {
    Start();
    assets = StartManager<AssetManager>();
    assets->CollectAssets();
    log.Take(LogChannel::Information, "");
    log.Take(LogChannel::Warning, "Asset not found");
}

void ContentTest::Reset() {
    Await(assets->Uninit(), FrameBudget());
    assets->GetSceneObject().DestroyNow();
    assets = StartManager<AssetManager>();
    log.Take(LogChannel::Warning, "Asset not found");
}

void ContentTest::AuthorLink(std::string_view path, std::string_view next) const {
    const std::string reference = next.empty() ? "null" : fmt::format("\"{}\"", next);
    Author(fmt::format("Assets/{}.json", path), fmt::format(R"({{"$type": "Test.ChainLink", "next": {}}})", reference));
}

std::string ContentTest::Packaged(std::string_view path) const {
    return fmt::format("{}/AssetBundle/{}", options.contentFolder, path);
}

Bytes ContentTest::TextBundle(std::string_view bundlePath, ByteView text) {
    return Pack::EncodeAssetBundle({"Text", {{"Text", "Engine.TextAsset", {}, Bytes(text)}}}, bundlePath);
}

} // namespace Test
