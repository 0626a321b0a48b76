/*
 * Checks that components placed beside a graphic or label load what it shows, and that they or the
 * label itself keep it loaded. The fixture packs two pictures, a language table and a font before
 * the client boots. Tests then let a frame pass for the adapters to work, destroy a holder and
 * collect, and see by handles that turn empty whether the asset went.
 */
#include "content/adapters/ImageAdapters.h"
#include "content/assets/AssetManager.h"
#include "content/locale/UILocale.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/canvas/text/RichTextHooks.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/values/Bitmap.h"
#include "support/ClientTest.h"
#include "support/common/Canvases.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Asset;

class Adapters : public ClientTest {
protected:
    void SetUp() override {
        Author("Assets/Coin.png", Bitmap(6, 4).EncodePng());
        Author("Assets/Gem.png", Bitmap(2, 2).EncodePng());
        Author("Assets/Data/Localization/localization_en.locale.json", R"({"Title": "Treasure"})");
        AuthorFont(*this);
        Boot();
    }

    // The adapter is added before its target, and its path is set after AddComponent, so it cannot
    // do its work before a later frame.
    template <class Target, class Adapter>
    Target& NewAdapted(std::string refPath) {
        SceneObject& object = NewRectangle("Picture").GetSceneObject();
        auto& adapter = object.AddComponent<Adapter>();
        adapter.m_refPath = std::move(refPath);
        adapter.m_autoResize = true;
        return object.AddComponent<Target>();
    }
};

TEST_F(Adapters, AnEmptyImageGetsItsPictureAndHoldsItUntilTheAdapterGoes) {
    auto& image = NewAdapted<Image, AssetImageAdapter>("Coin.Coin");
    auto& raw = NewAdapted<RawImage, AssetRawImageAdapter>("Coin");
    auto& filled = NewAdapted<Image, AssetImageAdapter>("Coin.Coin");
    // Set before the first frame, so the adapter finds a picture in place and leaves it alone.
    filled.SetSprite(AssetManager::Instance()->LoadAsset<Sprite>("Gem.Gem"));
    Frames();
    EXPECT_EQ(filled.GetSprite()->Name(), "Gem");
    // With m_autoResize the rectangle takes the size of the picture.
    EXPECT_EQ(raw.Rectangle().Size(), Vector2(6, 4));

    raw.GetComponent<AssetAdapterBase>()->DestroyNow();
    AssetManager::Instance()->CollectAssets();
    // The raw image's hold is gone, but this image's adapter still holds the same bundle.
    ASSERT_TRUE(image.GetSprite());
    image.GetComponent<AssetAdapterBase>()->DestroyNow();
    AssetManager::Instance()->CollectAssets();
    // The adapter on the filled image still lives, yet holds no Coin, as it never put one in
    // place.
    EXPECT_FALSE(image.GetSprite() || raw.GetTexture());
}

TEST_F(Adapters, ARichLabelRetainsWhatItsTagsName) {
    auto& label = NewRectangle("Label").GetSceneObject().AddComponent<RichLabel>();
    const Handle<Sprite> coin = RichTextHooks::Loader().LoadSprite("Coin.Coin", label);
    AssetManager::Instance()->CollectAssets();
    EXPECT_TRUE(coin);
    // The label was passed as the retainer, so its end is what frees the sprite for the next
    // collection.
    label.DestroyNow();
    AssetManager::Instance()->CollectAssets();
    EXPECT_FALSE(coin);
}

TEST_F(Adapters, ALabelGetsTheTextOfItsTrimmedKeyInThePreferredLanguage) {
    SceneObject& object = NewRectangle("Label").GetSceneObject();
    object.AddComponent<VEXA::UI::UILocale>().m_localeKey = " Title\n";
    const auto& label = object.AddComponent<RichLabel>();
    Frames();
    EXPECT_EQ(label.Text(), "Treasure");
}

} // namespace
} // namespace Test
