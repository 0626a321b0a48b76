/*
 * Exercises the table of loaded contexts with several contexts that share one path. Such contexts
 * are found by path or by the objects they hold, and the two ways differ once a path is taken
 * twice. The log is part of what is checked, and taking lines from it starts the next count
 * afresh.
 */
#include "content/ContentTest.h"
#include "content/assets/AssetContextDataBase.h"
#include "content/assets/IOUtil.h"
#include "engine/assets/Bundle.h"

namespace Test {
namespace {

using namespace Engine;
using VEXA::Asset::AssetContext;
using VEXA::Asset::AssetContextDataBase;

class AssetContexts : public ContentTest {
protected:
    void SetUp() override { Start(); }

    /// A context for `refPath` whose one text asset was packed from a folder of its own.
    AssetContext Load(const std::string& refPath) {
        // The running number gives each load a folder of its own, so contexts with the same path
        // do not share a file.
        const std::string file = Data(fmt::format("{}/{}", ++m_loads, refPath));
        Files::Write(file, TextBundle(refPath, "text"));
        // The offset skips the magic that stands before the bundle's data.
        Bundle& bundle = Bundle::LoadFromFile(file, VEXA::Asset::IOUtil::Magic.size());
        // Braces are evaluated from left to right: ownership is taken first, and the assets are
        // then loaded through the reference, which stays valid.
        return {refPath, Owned<Bundle>(bundle), bundle.LoadAllAssets()};
    }

    int Warnings(std::string_view part) { return log.Take(LogChannel::Warning, part); }

private:
    int m_loads = 0;
};

TEST_F(AssetContexts, ADuplicatePathStaysWithTheEarlierContextAndAKeyGoneAlreadyIsNamedAtRemoval) {
    AssetContextDataBase db;
    AssetContext& first = db.Add(Load("Text.ab"));
    const Handle<Asset> firstText = first.MainAsset();
    AssetContext& second = db.Add(Load("Text.ab"));
    const Handle<Asset> secondText = second.MainAsset();
    EXPECT_EQ(Warnings("Duplicate AssetContext key detected: Text.ab"), 1);
    EXPECT_EQ(db.Get("Text.ab"), &first);
    EXPECT_EQ(db.Get(secondText.Get()), &second) << "the later context is loaded and found by its objects";

    // Whichever goes first takes the path along, so the other finds it gone.
    db.Collect();
    EXPECT_EQ(Warnings("Attempt to remove non-exist AssetContext key: Text.ab"), 1);
    EXPECT_FALSE(firstText);
    EXPECT_FALSE(secondText);

    AssetContext& third = db.Add(Load("Text.ab"));
    db.Add(Load("Text.ab"));
    EXPECT_EQ(Warnings("Duplicate AssetContext key detected: Text.ab"), 1);
    // Removed by its object, this context takes the path along, although another one with that
    // path is still in the table.
    db.Remove(db.Get(third.MainAsset().Get()));
    EXPECT_EQ(db.Get("Text.ab"), nullptr);
    db.Remove("Text.ab");
    EXPECT_EQ(Warnings("AssetContext key"), 0) << "a path that names no context removes nothing";
    // Collects the context that was added last; its path is already gone, hence the warning.
    db.Collect();
    EXPECT_EQ(Warnings("Attempt to remove non-exist AssetContext key: Text.ab"), 1);
    EXPECT_EQ(log.Take("Unload asset: Text.ab"), 3);
}

} // namespace
} // namespace Test
