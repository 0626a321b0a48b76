// What a patch brings beside scenery: its archive, the manifest, tables, texts and sound banks.

#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetManager.h"
#include "content/locale/LocaleManager.h"
#include "content/tables/XlsxLoaders.h"
#include "content/update/PatchArchive.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/device/DiskSpace.h"
#include "fuzz/targets/Target.h"
#include "pack/Packer.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"
#include "support/common/SampleMessages.h"
#include "support/common/Sounds.h"
#include "support/common/Zip.h"

namespace Fuzz {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace VEXA::Asset;
using namespace VEXA::Xlsx;
using Test::ClientRig;
using VEXA::Locale::LocaleManager;

bool ReadPatch(ClientRig& client, ByteView bytes) {
    // The archive is unpacked two folders deep, so that an entry which climbs out by one or two
    // levels lands in a or in unpacked. Each of these may hold a single entry, the next folder
    // down. The old tree is removed first, or leftovers of an earlier input would be counted.
    const fs::path around = client.folder / "unpacked";
    fs::remove_all(around);
    Files::Write(client.folder / "patch.zip", bytes);
    bool isAccepted = false;
    try {
        isAccepted = Accepts([&] {
            VEXA::Patch::PatchArchive::Extract(client.folder / "patch.zip", around / "a/b", DiskSpace::FreeAt(around));
        });
    } catch (const fs::filesystem_error&) {
        // What the file system itself refuses, such as a name that is too long.
    }
    // This is checked for refused archives too, since some entries may have been written before
    // the refusal. An archive refused at once may leave no folder at all.
    for (const fs::path& outer : {around, around / "a"})
        Require(!fs::exists(outer) || std::distance(fs::directory_iterator(outer), {}) == 1,
                "an archive writes only within its folder");
    return isAccepted;
}

std::vector<Bytes> PatchSeeds() {
    // The path dlc/./x/../a.ab goes up one level but stays inside, as dlc/a.ab, and has to be
    // accepted.
    return {Test::Zip({{"AssetBundle/manifest", "entries"}, {"dlc/", ""}, {"dlc/./x/../a.ab", "VEXA"}}),
            Test::Zip({{"zeros", Bytes(1000, '\0')}}, true)};
}

/// Every bundle that the manifest lists is asked for, with its dependencies, both at once and in the background.
bool ReadManifest(ClientRig& client, ByteView bytes) {
    const std::string root = client.folder / "root";
    Files::Write(root + "/Patch/AssetBundle/manifest", bytes);
    const auto provider = std::make_shared<AssetBundleProvider>(root);
    bool isDamaged = false;
    // The provider reads the manifest from the file; it is parsed a second time here to learn
    // which names to ask for and whether the bytes were damaged. Only the manifest is written, not
    // the bundles, so it is the resolving of names and dependencies that gets the exercise.
    const auto manifest = ProtoExtension::FromData<VEXA::Proto::AssetManifest>(bytes, &isDamaged);
    for (const auto& entry : manifest->entries()) {
        const std::string_view refPath = SplitReference(entry.asset()).first;
        const IAssetAsyncOperation load = provider->LoadAssetAsync(refPath, "", TypeOf<Object>(), {});
        // The background load has to finish before the assets are collected and the same name is
        // loaded directly.
        client.RunUntil([&] { return load.IsCompleted(); });
        provider->CollectAssets();
        provider->LoadAsset(refPath, "", TypeOf<Object>(), {});
    }
    provider->ReleaseAllAssets();
    return !isDamaged;
}

std::vector<Bytes> ManifestSeeds() {
    // The entry for b.ab asks for c.ab, and the c.ab under __android asks for b.ab in return, so
    // following dependencies must not go round for ever. Glow.ab and d.ab are asked for without
    // having an entry.
    return {ProtoExtension::FromJson<VEXA::Proto::AssetManifest>(R"({"entries": [
        {"asset": "Effect/Art/GlowLight.ab", "depedencies": ["Effect/Art/Glow.ab", "UI/i18n/en/a.ab"]},
        {"asset": "UI/i18n/en/a.ab", "depedencies": ["b.ab", "c.ab"]},
        {"asset": "b.ab", "depedencies": ["c.ab", "d.ab"]},
        {"asset": "__android/c.ab", "depedencies": ["d.ab", "b.ab"]}]})")
                ->SerializeAsString()};
}

// The loaders are new on each call, so no rows of an earlier input remain. The demand in ReadTable
// that a refused table has a count of 0 rests on this.
std::vector<std::shared_ptr<XlsxLoaderBase>> NewTables() {
    return {std::make_shared<XlsxLoader_VEXA_Proto_DeviceLayout>(),
            std::make_shared<XlsxLoader_VEXA_Proto_SceneConfig>(),
            std::make_shared<XlsxLoader_VEXA_Proto_UIWindowConfig>(),
            std::make_shared<XlsxLoader_ActorConfig>(),
            std::make_shared<XlsxLoader_HeroConfig>(),
            std::make_shared<XlsxLoader_ItemConfig>(),
            std::make_shared<XlsxLoader_MonsterConfig>()};
}

bool ReadTable(ClientRig&, ByteView bytes) {
    bool isAccepted = false;
    // The same bytes are offered to every kind of table, and one that takes them is enough. A seed
    // made for one table may therefore be refused by the others.
    for (const auto& table : NewTables()) {
        if (Accepts([&] { table->Load(bytes); })) isAccepted = true;
        else Require(table->Count() == 0, "a refused table is left as it was");
        // Converting each row to JSON visits its fields, so a row that loads but cannot be read
        // shows up here. After a refusal the count is 0 and the loop does nothing.
        for (int position = 0; position < table->Count(); ++position) ProtoExtension::ToJson(*table->RowAt(position));
    }
    return isAccepted;
}

std::vector<Bytes> TableSeeds() {
    std::vector<Bytes> seeds;
    for (const auto& table : NewTables()) {
        // Each table gives one seed of two rows: the first is written before any field is set, the
        // second after FillMessage.
        const auto row = ProtoExtension::CreateByName(table->TargetType().full_name());
        Bytes& seed = seeds.emplace_back();
        AppendCounted(seed, row->SerializeAsString());
        Test::FillMessage(*row, 2, 2);
        AppendCounted(seed, row->SerializeAsString());
    }
    return seeds;
}

/// The bytes arrive as a patch of the language's file, and then stand for one text and for a key.
bool ReadLocale(ClientRig&, ByteView bytes) {
    const std::string name = "localization_" + LocaleManager::Language();
    const std::string path = IAssetProvider::BundlePathOf("Data/Localization/" + name);
    // The bundle is properly encoded around the bytes, so they reach the parser of the texts
    // instead of failing in the bundle format.
    Files::Write(fs::path(AssetManager::PatchRoot()) / AssetBundleProvider::BundleFolder / path,
                 Pack::EncodeAssetBundle({name, {{name, TypeOf<TextAsset>().FullName(), {}, Bytes(bytes)}}}, path));
    // Without this, a language file loaded for an earlier input could be served again in place of
    // the new one.
    AssetManager::Instance()->CollectAssets();
    const bool isAccepted = Accepts([] { LocaleManager::Instance()->LoadData(); });
    // The result is dropped: the bytes are rarely a known key, and whether the input counts as
    // accepted depends on LoadData alone.
    Accepts([&] { LocaleManager::Instance()->GetStringFormat(bytes, 7, "seven"); });
    return isAccepted;
}

std::vector<Bytes> LocaleSeeds() {
    Bytes seed;
    for (std::uint32_t hashKey = 0; const char* text : {"{0} of {1}", "{{金币}}", ""}) {
        // Each record is a 32-bit key followed by its text with a length; the keys run from 1 to
        // 3.
        AppendLittleEndian(seed, ++hashKey);
        AppendCounted(seed, text);
    }
    return {seed};
}

// The four letters VXSB and a checksum of four bytes.
constexpr std::size_t BankHeaderSize = 8;

void PlayBank(ClientRig& client, ByteView file) {
    SoundSystem& sound = SoundSystem::Get();
    // A damaged bank is refused here, before there is an emitter or anything to unload. The file
    // is decoded once more below only to learn the names of its events.
    const SoundBankId bank = sound.LoadBank(file);
    const Owned<SceneObject> emitter(SceneObject::Create("Emitter"));
    for (const SoundEvent& event : SoundBankFile::Decode(file).events) sound.Post(event.name, *emitter);
    // The posted sounds need frames to be played, so the bank is unloaded only afterwards.
    client.Frames();
    sound.UnloadBank(bank);
}

/// The bytes stand for a whole bank, and for what its checksum covers.
bool ReadSoundBank(ClientRig& client, ByteView bytes) {
    // Changed bytes almost never match their checksum, so alone they would hardly get past the
    // header. Sealing them with a correct one lets them reach the decoder. The sealed form is
    // tried only if the bytes are refused as they are.
    Bytes sealed = "VXSB";
    AppendLittleEndian(sealed, Crc32(bytes));
    sealed += bytes;
    return Accepts([&] { PlayBank(client, bytes); }) || Accepts([&] { PlayBank(client, sealed); });
}

std::vector<Bytes> SoundBankSeeds() {
    const auto bank = [](std::string_view events) {
        // Names ending in .ogg are read from the sample's audio folder, and other names get a
        // generated tone, so the seeds cover both kinds of sound data.
        return SoundBankFile::Encode(Documents::FromJson(events), [](const std::string& name) {
            return name.ends_with(".ogg") ? Files::Read(Test::SourcePath("sample/game/Assets/Audio/Main") / name)
                                          : Test::Tone(1000, 0.001f);
        });
    };
    const Bytes tones = bank(R"([{"name": "Hum", "sound": "a", "loop": true, "volume": 0.8, "volumeParameter": "SFX"},
        {"name": "Step", "sound": "a", "range": 10.5, "switch": "Place", "choices": {"Cave": "b"}}])");
    // The first seed is a whole bank and passes as it is. The other two lack their 8 bytes of
    // header and pass only once ReadSoundBank has sealed them.
    return {tones, tones.substr(BankHeaderSize),
            bank(R"([{"name": "Click", "sound": "click.ogg"}])").substr(BankHeaderSize)};
}

} // namespace

// The name is also the name of the folder under findings and the value of --target, so renaming a
// target means renaming its folder. None of these sets vary, which leaves the changing of inputs
// to libFuzzer.
const Target PatchTarget{"patch", ReadPatch, PatchSeeds};
const Target ManifestTarget{"manifest", ReadManifest, ManifestSeeds};
const Target TableTarget{"table", ReadTable, TableSeeds};
const Target LocaleTarget{"locale", ReadLocale, LocaleSeeds};
const Target SoundBankTarget{"soundbank", ReadSoundBank, SoundBankSeeds};

} // namespace Fuzz
