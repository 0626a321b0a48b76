// Bundles, templates and rich text: what is accepted is also put on a canvas and drawn.

#include "content/assets/AssetManager.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Lz4.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/graphics/Camera.h"
#include "fuzz/targets/Target.h"
#include "fuzz/targets/Variations.h"
#include "pack/ContentTree.h"
#include "support/common/Canvases.h"

namespace Fuzz {
namespace {

using namespace Engine;
using Test::ClientRig;

constexpr std::size_t LargestSeed = 6000;

/// A canvas and its camera, which go with all that is put on them.
struct Stage {
    // The order of the members matters: both owners read the canvas while they are built, and they
    // are destroyed in reverse, the camera's object before the canvas's.
    Canvas& canvas = Test::NewCanvas();
    Owned<SceneObject> canvasObject{canvas.GetSceneObject()};
    Owned<SceneObject> cameraObject{canvas.GetCamera()->GetSceneObject()};
};

/// Loads what a document refers to, as a manifest would have had it loaded before.
class SampleContent final : public DocumentReader::Resolver {
    Object* Resolve(std::string_view reference, const TypeInfo& type) override {
        // Resources goes first; a reference it does not find is split into path and name and asked
        // of the AssetManager.
        if (Object* resource = Resources::Load(reference, type)) return resource;
        const auto [path, name] = SplitReference(reference);
        return VEXA::Asset::AssetManager::Instance()->Load(path, name, type, {}, {});
    }
};

/// A copy of such a template would take the place of the client's manager, for all later inputs too.
bool HasManager(const ObjectTemplate& original) {
    return original.Root().GetComponentInChildren<VEXA::Utility::SingletonBehaviourBase>(true);
}

void Play(ClientRig& client, BundleFile file) {
    const Owned<Bundle> bundle(Create<Bundle>(std::move(file)));
    SampleContent references;
    const Bundle::AssetList& assets = bundle->LoadAllAssets(references);
    // Declared after the bundle, so the stage and the copies on it are destroyed before the bundle
    // whose assets they use.
    const Stage stage;
    for (const Handle<Asset> asset : assets)
        if (const auto* original = dynamic_cast<ObjectTemplate*>(asset.Get()); original && !HasManager(*original))
            original->Instantiate(&stage.canvas.GetTransform());
    client.Frames(2);
}

/// The sample's small bundles that hold more than text.
std::vector<BundleFile> SampleBundles() {
    std::vector<BundleFile> files;
    const auto tree = Pack::ContentTree::Import(
        {Test::SourcePath("src/render/shaders"), Test::SourcePath("sample/base"), Test::SourcePath("sample/game")});
    for (const auto& [key, bundle] : tree.bundles) {
        // One asset without a document, or with too much data, rules out its whole bundle.
        const auto isSuitable = [](const AssetRecord& asset) {
            return !asset.document.IsNone() && asset.data.size() < LargestSeed;
        };
        if (std::ranges::all_of(bundle.file.assets, isSuitable)) files.push_back(bundle.file);
    }
    return files;
}

// Four letters and three 32-bit numbers: 4 + 3 * 4 = 16, as WithBundleHeader writes them.
constexpr std::size_t BundleHeaderSize = 16;

Bytes WithBundleHeader(ByteView packed) {
    Bytes file = "VXBN";
    // The list takes a single element type, hence the cast of the size. The checksum covers the
    // packed bytes and not the header itself.
    for (const auto number : {1u, static_cast<std::uint32_t>(packed.size()), Crc32(packed)})
        AppendLittleEndian(file, number);
    return file.append(packed);
}

/// The bytes stand for a whole file, for what its checksum covers, and for the plain data within that.
bool ReadBundle(ClientRig& client, ByteView bytes) {
    bool isAccepted = false;
    // The |= does not stop at a success, so the three readings are played one after the other
    // whatever became of those before.
    for (const Bytes& file : {Bytes(bytes), WithBundleHeader(bytes), WithBundleHeader(Lz4::Compress(bytes))})
        isAccepted |= Accepts([&] { Play(client, BundleFile::Decode(file)); });
    return isAccepted;
}

std::vector<Bytes> BundleSeeds() {
    const std::vector<BundleFile> files = SampleBundles();
    // The first seed suits the reading as a whole file, the second, cut after its header, the one
    // that gets a new header. Both need SampleBundles to find at least one bundle.
    std::vector<Bytes> seeds = {files.front().Encode(), files.back().Encode().substr(BundleHeaderSize)};
    // What follows the header is LZ4; it is unpacked here because ReadBundle packs it again in its
    // third reading.
    for (const BundleFile& file : files)
        seeds.push_back(Lz4::Decompress(file.Encode().substr(BundleHeaderSize), SIZE_MAX));
    return seeds;
}

/// The bytes are a list of documents, as it would be authored but past the packer's check.
bool ReadTemplate(ClientRig& client, ByteView bytes) {
    return Accepts([&] {
        BundleFile file{"Fuzzed"};
        // A document without a name gets an empty one, and without a type it counts as a template,
        // as the first in the handwritten seed does.
        for (const Value& document : ReadDocument(bytes).To<ValueList>())
            file.assets.push_back({document["$name"].Or<std::string>(),
                                   document["$type"].Or(TypeOf<ObjectTemplate>().FullName()), document});
        Play(client, std::move(file));
    });
}

std::string AsAuthored(const BundleFile& file) {
    ValueList documents;
    for (const AssetRecord& asset : file.assets) {
        // A copy, so the record in the bundle stays as it is. Name and type move into the
        // document, where ReadTemplate looks for them.
        ValueMap document = asset.document.To<ValueMap>();
        document["$type"] = asset.type;
        document["$name"] = asset.name;
        documents.push_back(Value::Map(std::move(document)));
    }
    return Documents::ToJson(Value::List(std::move(documents)));
}

std::vector<Bytes> TemplateSeeds() {
    // References with a leading dot, such as ".mesh", match the "$name" of a later entry in the
    // same list. The text starts with a bracket, by which ReadDocument knows JSON.
    std::vector<Bytes> seeds = {R"([
        {"components": [{"$type": "Engine.ClipPlayer", "clip": ".clip"}, {"$type": "Engine.MeshSource", "mesh": ".mesh"},
                        {"$type": "Engine.MeshRenderer", "materials": [".material"]}],
         "children": [{"components": [{"$type": "Engine.SpriteRenderer", "sprite": ".sprite"}]},
                      {"components": [{"$type": "Engine.RectangleTransform", "sizeDelta": [20, 20]},
                                      {"$type": "Engine.Image", "sprite": ".sprite", "mode": "Sliced"}]}]},
        {"$type": "Engine.AnimationClip", "$name": "clip",
         "tracks": [{"property": "localScale.x", "curve": [[0, 1], [1, 2, 1, 1]]}]},
        {"$type": "Engine.Mesh", "$name": "mesh", "positions": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]},
        {"$type": "Engine.Material", "$name": "material", "shader": "Shaders/VEXA/Lit", "properties": {"_Cutoff": 0.5}},
        {"$type": "Engine.Sprite", "$name": "sprite", "texture": "Effect/Art/Glow", "rect": [0, 0, 8, 8]}
    ])"};
    // The JSON list has no place for an asset's data, so a bundle with data in one of its assets
    // is left out.
    for (const BundleFile& file : SampleBundles())
        if (std::ranges::all_of(file.assets, &Bytes::empty, &AssetRecord::data)) seeds.push_back(AsAuthored(file));
    return seeds;
}

bool ReadRichText(ClientRig& client, ByteView bytes) {
    const Stage stage;
    RichLabel& label = Test::Place<RichLabel>(stage.canvas, {0, 0, 100, 32});
    // No Accepts here: a label has to cope with whatever bytes it gets, so an Engine::Error leaves
    // as a fault.
    label.SetText(bytes);
    client.Frames();
    label.Sizes(Axis::Horizontal);
    label.LinkAt({16, 16}, stage.canvas.GetCamera());
    return true;
}

std::vector<Bytes> RichTextSeeds() {
    return {R"(<color=#FF4F60>red <size=150%>big</size></color> <voffset=-3>low</voffset> <size=+4><color=yellow>)",
            R"(<link="shop">well-known <sprite="UI/Atlas/Resource" name="Currency_1"></link>)",
            R"(<font="Fonts/Bold"><material="Effect/Art/GlowLight"><gradient="None">a</gradient></material></font>)",
            "金币，\té\r\n\U0001F600 <size=40>\xff</size>"};
}

} // namespace

const Target BundleTarget{"bundle", ReadBundle, BundleSeeds};
// The one target here with a variation. VaryDocument answers in CBOR even for a JSON seed, and
// ReadDocument tells the two apart by the first byte.
const Target TemplateTarget{"template", ReadTemplate, TemplateSeeds, VaryDocument};
const Target RichTextTarget{"richtext", ReadRichText, RichTextSeeds};

} // namespace Fuzz
