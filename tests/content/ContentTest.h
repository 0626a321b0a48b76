#pragma once

#include "content/assets/AssetManager.h"
#include "engine/assets/Asset.h"
#include "engine/base/io/Files.h"
#include "support/EngineTest.h"

namespace Test {

/// A data asset that can depend on another.
class ChainLink final : public Engine::Asset {
public:
    static void Describe(Engine::Type<ChainLink>& type);

    Engine::Handle<Engine::Asset> next;
};

/// The engine with the content managers alone, so that a test decides what each finds at its start-up.
class ContentTest : public EngineTest {
protected:
    using AssetManager = VEXA::Asset::AssetManager;

    void SetUp() override {}

    /// Packs what has been authored, and starts the engine and the asset manager.
    void Boot();

    /// A new asset manager on the files as they are, as after a total reset.
    void Reset();

    template <class Manager>
    Manager& StartManager() {
        auto& manager = Engine::SceneObject::Create("Manager").AddComponent<Manager>();
        Await(manager.Init());
        return manager;
    }

    void AuthorLink(std::string_view path, std::string_view next = "") const;

    std::string Packaged(std::string_view path) const;
    std::string Data(std::string_view path) const { return Engine::Files::Join(options.dataFolder, path); }

    /// A bundle file with one text asset, as if it had been packed for `bundlePath`.
    static Engine::Bytes TextBundle(std::string_view bundlePath, Engine::ByteView text);

    /// The text, or "none".
    std::string Text(std::string_view refPath) const { return assets->GetText(refPath).value_or("none"); }

    static Engine::SceneObject& NewRetainer() { return Engine::SceneObject::Create("Retainer"); }

    Engine::Handle<AssetManager> assets;
};

} // namespace Test
