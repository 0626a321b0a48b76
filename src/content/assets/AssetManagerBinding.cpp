// What templates and scripts see of the asset manager. A script gives as its last argument the type that C++ gives as
// a template argument.

#include "content/assets/AssetManager.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Shader.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::Asset {
namespace {

using namespace Engine;
using Self = AssetManager;
using Retainer = const RetainerReference&;
using Text = std::optional<std::string_view>;

// The quoted signatures are what a script calls by, and the lambda behind each takes its arguments
// in the listed order. Where a signature ends in type = 'Engine.Object', a call that leaves the
// type out asks for that type, and the loader hands it on as *of. The two LoadSubAsset forms get
// the asset name by itself, so they pass the path on unsplit, and a missing name goes on as an
// empty text.
void DescribeAssets(Type<AssetManager>& type) {
    type.Method("LoadAsset(refPath, retainer, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Retainer retainer, Function callback, const TypeInfo* of) {
                    // A single text names both the bundle and the asset here, while Load wants the
                    // two apart. From this line on refPath is the bundle's part alone, and path is
                    // still the whole text.
                    const auto [refPath, assetName] = SplitReference(path);
                    return self.Load(refPath, assetName, *of, retainer, callback);
                })
        .Method("LoadAssetAsync(refPath, retainer, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Retainer retainer, Function callback, const TypeInfo* of) {
                    // Split just as in LoadAsset, so that one reference text names the same asset
                    // whichever of the two a script calls.
                    const auto [refPath, assetName] = SplitReference(path);
                    return self.LoadAsync(refPath, assetName, *of, retainer, callback);
                })
        .Method("LoadSubAsset(refPath, assetName, retainer, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Text name, Retainer retainer, Function callback,
                   const TypeInfo* of) { return self.Load(path, name.value_or(""), *of, retainer, callback); })
        .Method("LoadSubAssetAsync(refPath, assetName, retainer, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Text name, Retainer retainer, Function callback,
                   const TypeInfo* of) { return self.LoadAsync(path, name.value_or(""), *of, retainer, callback); })
        .Method("ReleaseAsset(asset, retainer)", &Self::ReleaseAsset)
        .Static("FindShader(shaderName)", &Self::FindShader)
        .Static("SetupScriv()", &Self::SetupScriv)
        .Static("LoadAssetForScriv(assetName, text, type = 'Engine.Object')",
                [](std::string_view name, const Component& text, const TypeInfo* of) {
                    // A static method is given no manager, so it has to look one up, and there may
                    // be none.
                    const auto self = Self::Instance();
                    const auto [refPath, assetName] = SplitReference(name);
                    // The text component itself is the retainer, so the caller names none. No
                    // callback is passed either, as the asset is the return value. Without a
                    // manager the result is null and nothing is loaded.
                    return self ? self->Load(refPath, assetName, *of, text, nullptr) : nullptr;
                })
        .Method("CollectAssets()", &Self::CollectAssets)
        .Method("Dump()", &Self::Dump);

    using Position = std::optional<Vector3>;
    using Rotation = std::optional<Quaternion>;
    // Kept in a variable because it is registered twice below, once under each name, so a change
    // here reaches both. Position and rotation stay optional all the way through, which keeps "not
    // given" apart from a position of zero.
    const auto instantiate = [](Self& self, AssetReference path, Retainer retainer,
                                Self::Callback<SceneObject> callback, Position position, Rotation rotation,
                                Transform* parent) {
        return self.InstantiateTemplate(path, retainer, callback, position, rotation, parent);
    };
    // The parameter lists of the Template and Prefab names have to stay alike, since the same C++
    // functions stand behind both pairs.
    type.Method("InstantiateTemplate(refPath, retainer, callback, position, rotation, parent)", instantiate)
        .Method("InstantiateTemplateAsync(refPath, retainer, callback, position, rotation, parent)",
                &Self::InstantiateTemplateAsync)
        .Method("LoadResource(resource, position, rotation)", &Self::LoadResource);

    // The screens' scripts know the two by these names.
    type.Method("InstantiatePrefab(refPath, retainer, callback, position, rotation, parent)", instantiate)
        .Method("InstantiatePrefabAsync(refPath, retainer, callback, position, rotation, parent)",
                &Self::InstantiateTemplateAsync);
}

// Where a lambda leaves its Self& unnamed, the C++ function is static, yet scripts still reach it
// through a manager. ResolveStreamingAssetPath is registered as a static and needs none.
// EncodeBytes and DecodeBytes answer a missing text with an empty Value and do not call the C++
// function at all.
void DescribeFiles(Type<AssetManager>& type) {
    // GetBytes is registered twice: with a path and a callback, and with a text asset. The lambdas
    // choose the C++ overload by their arguments, where a bare &Self::GetBytes would be ambiguous.
    type.Method("GetBytes(refPath, callback)",
                [](Self& self, std::string_view path, Self::TextCallback done) { return self.GetBytes(path, done); })
        .Method("GetBytes(textAsset)", [](Self&, const TextAsset* asset) { return Self::GetBytes(asset); })
        .Method("GetText(refPath, callback)", &Self::GetText)
        .Method("ReadBytes(path, keyHash)",
                [](Self&, const std::string& path, std::uint32_t key) { return Self::ReadBytes(path, key); })
        .Method("WriteBytes(path, data, keyHash)", [](Self&, const std::string& path, ByteView data,
                                                      std::uint32_t key) { Self::WriteBytes(path, data, key); })
        .Method("EncodeBytes(data, keyHash)",
                [](Self&, Text data, std::uint32_t key) { return data ? Self::EncodeBytes(*data, key) : Value(); })
        .Method("DecodeBytes(data, keyHash)",
                [](Self&, Text data, std::uint32_t key) { return data ? Self::DecodeBytes(*data, key) : Value(); })
        .Method("ObfuscateBytes(data, keyHash, offset = 0, length = -1)",
                [](Self&, Bytes data, std::uint32_t key, std::uint32_t offset, int length) {
                    // A script's string cannot be changed in place, so it gets a new one.
                    Self::ObfuscateBytes(data, key, offset, length < 0 ? Bytes::npos : std::size_t(length));
                    // The parameter was taken by value, so the call above changed this lambda's
                    // own copy, and only the return carries it to the script. The defaults, offset
                    // 0 and length -1, went in as 0 and npos; a length of 16 would go in as 16.
                    return data;
                })
        .Method("GetWritablePath(path)", [](Self&, std::string_view path) { return Self::GetWritablePath(path); })
        .Method("GetTempWritablePath(path)",
                [](Self&, std::string_view path) { return Self::GetTempWritablePath(path); })
        .Property("SharePath", [](Self&) { return Self::SharePath(); })
        .Static("ResolveStreamingAssetPath(path)", &Self::ResolveStreamingAssetPath);
}

// PatchLocked is the one property here that is registered with a setter; the others have a getter
// alone.
void DescribePatches(Type<AssetManager>& type) {
    type.Property("VersionInfo", &Self::VersionInfo)
        .Property("ConstConfig", &Self::ConstConfig)
        .Property("LocalPatchInfo", &Self::LocalPatchInfo)
        .Property("FullVersion", &Self::FullVersion)
        .Property("PatchRoot", [](Self&) { return Self::PatchRoot(); })
        .Property("PatchCachePath", &Self::PatchCachePath)
        .Property("PatchInfoPath", &Self::PatchInfoPath)
        .Property("PatchLocked", &Self::PatchLocked, &Self::SetPatchLocked)
        .Method("SaveVersionInfo()", &Self::SaveVersionInfo)
        .Method("CleanPatch()", &Self::CleanPatch)
        .Method("CleanPatchCache()", &Self::CleanPatchCache)
        .Method("ConvertPatchEntryToString(entry)",
                [](Self&, const Proto::PatchVersionInfoEntry& entry) { return Self::ConvertPatchEntryToString(entry); })
        .Method("ContainPatchInfoMeta(entry)", &Self::ContainPatchInfoMeta)
        .Method("UpdatePatchInfoMeta(entry)", &Self::UpdatePatchInfoMeta)
        .Method("CleanPatchInfoMeta()", &Self::CleanPatchInfoMeta)
        .Method("SavePatchInfoMeta()", &Self::SavePatchInfoMeta);
}

} // namespace

ENGINE_REGISTER(AssetManager);

// Private members can be named here because Describe belongs to the class; the free helpers above
// could not do so. The quoted names are independent of the C++ ones: renaming a member leaves its
// users untouched, but changing the string does not.
void AssetManager::Describe(Type<AssetManager>& type) {
    // ResolutionLevel has a setter, so a script can change it at run time.
    // IAssetProvider::IsSupportSdRes asks for it at each call, so candidate lists made after a
    // change follow the new level, while those already made do not.
    DescribeManager(type)
        .PrivateField("m_gameConstPath", &AssetManager::m_gameConstPath)
        .PrivateField("m_shaderIndexPath", &AssetManager::m_shaderIndexPath)
        .PrivateField("m_versionFileKey", &AssetManager::m_versionFileKey)
        .PrivateField("m_patchRecordKey", &AssetManager::m_patchRecordKey)
        .StaticProperty("ResolutionLevel", &ResolutionLevel, &SetResolutionLevel)
        .Property("EnableOnAssetLoadFailedWarning", &AssetManager::EnableOnAssetLoadFailedWarning);
    DescribeAssets(type);
    DescribeFiles(type);
    DescribePatches(type);
}

} // namespace VEXA::Asset
