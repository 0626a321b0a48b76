#include "content/ContentTest.h"
#include "content/locale/LocaleManager.h"
#include "core/android/NativeInterface.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/script/LuaEnvironment.h"
#include "proto/schemas/config.pb.h"
#include "support/common/Limits.h"

namespace Test {
namespace {

using namespace Engine;
using namespace std::string_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

class LocalFiles : public ContentTest {
protected:
    void BootVersion(std::string_view version) {
        Author("Resources/ProjectSettings.json",
               fmt::format(R"({{"$type": "Engine.ProjectSettings", "version": "{}"}})", version));
        Boot();
    }

    void ApplyPatch() {
        entry.set_version(7);
        entry.set_length(120);
        entry.set_checksum(-5);
        Files::Write(Data("Patch/AssetBundle/Text.ab"), TextBundle("Text.ab", "patched"));
        assets->UpdatePatchInfoMeta(entry);
        assets->VersionInfo->set_patchversion(7);
        assets->SaveVersionInfo();
    }

    VEXA::Proto::PatchVersionInfoEntry entry;
};

TEST_F(LocalFiles, TheKeyRotatesFromBlockToBlock) {
    constexpr std::uint32_t key = 0x64636261;
    const std::string path = folder / "save";
    AssetManager::WriteBytes(path, Bytes(22, '\0'), key);
    EXPECT_EQ(Files::Read(path), "VEXAabcdbcdacdabdabcabcdbc");
    EXPECT_EQ(AssetManager::ReadBytes(path, key), Bytes(22, '\0'));
    EXPECT_EQ(AssetManager::ReadBytes(path, 0), Files::Read(path));
    EXPECT_EQ(AssetManager::ReadBytes(folder / "missing", key), std::nullopt);

    EXPECT_EQ(AssetManager::EncodeBytes("plain", 0), "plain");
    EXPECT_EQ(AssetManager::DecodeBytes("plain", key), "plain");
    EXPECT_EQ(AssetManager::EncodeBytes("VEXAdone", key), "VEXAdone");
    EXPECT_EQ(AssetManager::EncodeBytes("", key), "VEXA");
    EXPECT_EQ(AssetManager::DecodeBytes("VEXA", key), "");
}

TEST_F(LocalFiles, TextAssetsArePackedScrambledAndReadBackWhateverTheyBeginWith) {
    Author("Assets/Story.txt", "VEXA is a secret");
    Author("Assets/Data/ConfigProto/GameConstConfig.message.json", R"({"gameId": 12, "localedConfigUrl": ["a"]})");
    Boot();
    EXPECT_THAT(assets->LoadAsset<TextAsset>("Story")->GetBytes(), testing::Not(HasSubstr("secret")));
    EXPECT_EQ(Text("Story"), "VEXA is a secret");
    EXPECT_EQ(assets->ConstConfig->gameid(), 12);
}

TEST_F(LocalFiles, PatchesSurviveARestartButNotANewVersionOfTheApplication) {
    Author("Assets/Text.txt", "packaged");
    BootVersion("1.2.0");
    EXPECT_EQ(log.Take("New version detected, clean previous patch"), 1);
    EXPECT_EQ(assets->FullVersion(), "1.2.0.0");
    ApplyPatch();
    Files::Write(Data("Cache/PatchCache/half.zip"), "");

    BootVersion("1.2.0");
    EXPECT_EQ(assets->FullVersion(), "1.2.0.7");
    EXPECT_THAT(assets->LocalPatchInfo->patchedentries(), testing::ElementsAre("|7|120|-5|"));
    EXPECT_TRUE(assets->ContainPatchInfoMeta(entry));
    EXPECT_EQ(Text("Text"), "patched");
    EXPECT_THAT(Files::Read(Data("GameVersionInfo")), testing::Not(HasSubstr("1.2.0")));

    Files::Write(Data("Patch.discarded/left by an earlier release"), "");
    BootVersion("1.3.0");
    Reset();
    EXPECT_EQ(log.Take("New version detected"), 1);
    EXPECT_FALSE(fs::exists(Data("Patch.discarded")));
    EXPECT_EQ(assets->FullVersion(), "1.3.0.0");
    EXPECT_FALSE(assets->ContainPatchInfoMeta(entry));
    EXPECT_EQ(Text("Text"), "packaged");
    EXPECT_TRUE(fs::is_empty(assets->PatchCachePath()));
}

TEST_F(LocalFiles, ADamagedVersionFileIsNamedAndCountsAsANewInstallation) {
    BootVersion("1.2.0");
    ApplyPatch();
    Files::Write(Data("GameVersionInfo"), "\x0a\x7f");
    Reset();
    EXPECT_EQ(log.TakeErrors("GameVersionInfo' is damaged"), 1);
    EXPECT_EQ(log.TakeErrors("Proto"), 1);
    EXPECT_EQ(assets->FullVersion(), "1.2.0.0");
    EXPECT_EQ(Text("Text"), "none");
}

TEST_F(LocalFiles, TheTemplateChoosesTheKeysOfTheRecords) {
    Author("Resources/Keyed.json", R"({"components": [
        {"$type": "VEXA.Asset.AssetManager", "m_versionFileKey": 11, "m_patchRecordKey": 4000000000}]})");
    Start();
    assets = Resources::Load<SceneObject>("Keyed")->Clone().GetComponent<AssetManager>();
    Await(assets->Init());
    ApplyPatch();
    EXPECT_EQ(AssetManager::ReadBytes(Data("GameVersionInfo"), 11), assets->VersionInfo->SerializeAsString());
    EXPECT_THAT(AssetManager::ReadBytes(Data("PatchInfoMeta"), 4'000'000'000).value(), HasSubstr("|7|120|-5|"));
}

TEST_F(LocalFiles, AWriteThatFailsLeavesTheEarlierFile) {
    const std::string path = folder / "save";
    AssetManager::WriteBytes(path, "earlier", 1);
    {
        const FileSizeLimit full(0);
        EXPECT_THAT(FailureOf([&] { AssetManager::WriteBytes(path, "later", 1); }), HasSubstr(path));
    }
    EXPECT_EQ(AssetManager::ReadBytes(path, 1), "earlier");
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".draft")));
}

TEST_F(LocalFiles, StartUpFailsWithoutAFolderToWriteIn) {
    Files::Write(options.dataFolder, "a file in the folder's place");
    EXPECT_THAT(FailureOf([&] { Boot(); }), HasSubstr(options.dataFolder));

    fs::remove(options.dataFolder);
    Start();
    DesktopAndroid::Get().Define(VEXA::Native::NativeInterface::JavaClass, "External_SecureDataPath", [] {});
    EXPECT_THAT(FailureOf([&] { StartManager<AssetManager>(); }),
                HasSubstr("no writable folder for 'GameVersionInfo'"));
}

TEST_F(LocalFiles, ALooseFileIsTakenFromThePatchFirstAndInTheCurrentLanguage) {
    Author("Assets/Data/Localization/localization_.locale.json", "{}");
    Boot();
    StartManager<VEXA::Locale::LocaleManager>().SetLanguage("en");
    EXPECT_EQ(AssetManager::ResolveStreamingAssetPath("intro.mp4"), std::nullopt);
    for (const std::string& root : {options.contentFolder, Data("Patch")}) {
        for (const std::string& file : {root + "/Updatable/intro.mp4", root + "/Updatable/i18n/en/intro.mp4"}) {
            Files::Write(file, "");
            EXPECT_EQ(AssetManager::ResolveStreamingAssetPath("intro.mp4"), file);
        }
    }
}

TEST_F(LocalFiles, ScriptsReachTheFilesAndRecords) {
    Author("Assets/Text.txt", "packaged");
    BootVersion("1.2.0");
    LuaEnvironment().DoString(R"(
        local assets = Host.VEXA.Asset.AssetManager.Instance
        local path = assets:GetWritablePath("save")
        assets:WriteBytes(path, "a\0b", 0xfffffffe)
        assert(assets:ReadBytes(path, 0xfffffffe) == "a\0b" and assets:ReadBytes(path .. "2", 1) == nil)
        assert("VEXA" .. assets:ObfuscateBytes("plain", 77) == assets:EncodeBytes("plain", 77))
        assert(assets:ObfuscateBytes("ABCD", 0x20202020, 1, 3) == "AbcD" and assets:ObfuscateBytes("A", 1, 9) == "A")
        assert(assets:GetBytes(assets:LoadAsset("Text")) == "packaged" and assets:GetBytes(nil) == nil)
        assets:GetText("Text", function(text) seen = text end)
        assert(seen == "packaged")

        assets.VersionInfo.patchVersion = 3
        assert(assets.FullVersion == "1.2.0.3")
        assets:UpdatePatchInfoMeta({version = 3})
        assert(assets:ContainPatchInfoMeta({version = 3}) and not assets:ContainPatchInfoMeta({version = 4}))
        assets.VersionInfo = nil
        assert(not pcall(assets.SaveVersionInfo, assets)))");
}

} // namespace
} // namespace Test
