#pragma once

#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetReference.h"
#include "content/assets/DlcJournal.h"
#include "core/managers/SingletonBehaviour.h"
#include "engine/base/async/TaskCast.h"
#include "engine/base/io/Bytes.h"

namespace Engine {
class Shader;
class TextAsset;
} // namespace Engine

namespace VEXA::Proto {
class GameConstConfig;
class GameVersionInfo;
class PatchInfoMeta;
class PatchVersionInfoEntry;
} // namespace VEXA::Proto

namespace VEXA::VFX {
class ShaderIndex;
}

namespace VEXA::Asset {

/// The way to all content, and the keeper of the records of which version and patches are installed.
///
/// A reference path such as "UI/Sprite/Icons" names the main asset of a bundle, and "UI/Sprite/Icons.sword" another
/// asset in it. A load names a retainer, and the bundle stays while any of its retainers lives and has not released
/// it; without one it goes at the next collection. A load that fails is logged and gives none, as does every load
/// before start-up and after tear-down. A callback receives the result, none included.
class AssetManager final : public Utility::SingletonBehaviour<AssetManager> {
public:
    template <class T>
    using Callback = Engine::Callable<void(T*)>;
    using OptionalBytes = std::optional<Engine::Bytes>;
    using OptionalText = std::optional<std::string>;
    using TextCallback = Engine::Callable<void(const OptionalText&)>;

    // `T` is the class of an asset. A template answers for `SceneObject` too, and for the components of its root.

    template <class T = Engine::Object>
    T* LoadAsset(std::string_view refPath, const RetainerReference& retainer = {}, const Callback<T>& callback = {}) {
        const auto [path, assetName] = ExtractAssetName(refPath);
        return LoadSubAsset<T>(path, assetName, retainer, callback);
    }

    template <class T = Engine::Object>
    T* LoadSubAsset(std::string_view refPath, std::string_view assetName, const RetainerReference& retainer = {},
                    const Callback<T>& callback = {}) {
        return static_cast<T*>(Load(refPath, assetName, Engine::TypeOf<T>(), retainer, callback));
    }

    template <class T = Engine::Object>
    Engine::Task<Engine::Handle<T>> LoadAssetAsync(std::string_view refPath, const RetainerReference& retainer = {},
                                                   const Callback<T>& callback = {}) {
        const auto [path, assetName] = ExtractAssetName(refPath);
        return LoadSubAssetAsync<T>(path, assetName, retainer, callback);
    }

    template <class T = Engine::Object>
    Engine::Task<Engine::Handle<T>> LoadSubAssetAsync(std::string_view refPath, std::string_view assetName,
                                                      const RetainerReference& retainer = {},
                                                      const Callback<T>& callback = {}) {
        return Engine::TaskCast<T>(LoadAsync(refPath, assetName, Engine::TypeOf<T>(), retainer, callback));
    }

    /// The same for a type that is known only at run time.
    Engine::Object* Load(std::string_view refPath, std::string_view assetName, const Engine::TypeInfo& type,
                         const RetainerReference& retainer, const Engine::Function& callback);
    Engine::Task<Engine::Handle<Engine::Object>> LoadAsync(std::string_view refPath, std::string_view assetName,
                                                           const Engine::TypeInfo& type, RetainerReference retainer,
                                                           Engine::Function callback);

    /// Has one more retainer hold the bundle of an asset that is already loaded.
    void RetainAsset(const Engine::Object& asset, const RetainerReference& retainer);

    /// Ends the retainer's hold on the asset's bundle; with none for the asset, on every bundle.
    void ReleaseAsset(const Engine::Object* asset, const RetainerReference& retainer);

    /// Unloads every bundle that no live retainer holds.
    void CollectAssets();

    /// Logs the path of every loaded bundle.
    void Dump() const;

    /// A copy of the template, under the template's name and with a local pose. The copy itself retains the
    /// template's bundle; `retainer` is not used.
    Engine::SceneObject* InstantiateTemplate(std::string_view refPath, const RetainerReference& retainer = {},
                                             const Callback<Engine::SceneObject>& callback = {},
                                             std::optional<Engine::Vector3> position = {},
                                             std::optional<Engine::Quaternion> rotation = {},
                                             Engine::Transform* parent = nullptr);

    /// Never fails: whatever goes wrong, in the callback too, is logged and gives none.
    Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiateTemplateAsync(std::string_view refPath, const RetainerReference& retainer = {},
                             Callback<Engine::SceneObject> callback = {}, std::optional<Engine::Vector3> position = {},
                             std::optional<Engine::Quaternion> rotation = {},
                             Engine::Handle<Engine::Transform> parent = {});

    /// A copy of a template of the resources folder, with a world pose. Throws when there is no such template.
    Engine::SceneObject& LoadResource(std::string_view resource, Engine::Vector3 position,
                                      Engine::Quaternion rotation) const;

    /// The content of a text asset, which is packed scrambled with the hash of the asset's name.
    static OptionalBytes GetBytes(const Engine::TextAsset* textAsset);
    OptionalBytes GetBytes(std::string_view refPath, const TextCallback& callback = {});
    OptionalText GetText(std::string_view refPath, const TextCallback& callback = {});

    /// A scrambled local file; none when it does not exist. Writing replaces the file in one step.
    static OptionalBytes ReadBytes(const std::string& path, std::uint32_t keyHash);
    static void WriteBytes(const std::string& path, Engine::ByteView data, std::uint32_t keyHash);

    /// The scrambled form is the magic and then the content, combined with the key. It keeps out a casual look and
    /// no more. A key of 0 means plain; data that has the magic is taken to be scrambled, and any other to be plain.
    static Engine::Bytes EncodeBytes(Engine::ByteView data, std::uint32_t keyHash);
    static Engine::Bytes DecodeBytes(Engine::ByteView data, std::uint32_t keyHash);

    /// Scrambles or unscrambles `data` from `offset`, where the content begins, up to the index `length`.
    static void ObfuscateBytes(Engine::Bytes& data, std::uint32_t keyHash, std::size_t offset = 0,
                               std::size_t length = Engine::Bytes::npos);

    /// Within the application's private folder; none when the device gives none.
    static OptionalText GetWritablePath(std::string_view path);
    static std::string GetTempWritablePath(std::string_view path);
    static std::string SharePath();

    /// A loose file below "Updatable": the patched one before the packaged one, and of each the localised first.
    static OptionalText ResolveStreamingAssetPath(std::string_view path);

    /// The application's version and the patch version: "1.2.0.7".
    std::string FullVersion() const;
    void SaveVersionInfo() const;

    /// Empties the patch folder and forgets every patch. The lock stays as it is.
    Engine::Task<> CleanPatch();
    void CleanPatchCache() const;

    /// Empty when the device gives no writable folder.
    static std::string PatchRoot();
    const std::string& PatchCachePath() const { return m_patchCachePath; }
    const std::string& PatchInfoPath() const { return m_patchinfoPath; }

    /// While the patch is locked no bundle is taken from it. Both throw unless the manager has started up.
    bool PatchLocked() const { return Provider().IsPatchLocked(); }
    void SetPatchLocked(bool locked) { Provider().SetPatchLocked(locked); }

    /// The text by which an archive is known in the record of applied patches. Each change saves that record.
    static std::string ConvertPatchEntryToString(const Proto::PatchVersionInfoEntry& entry);
    bool ContainPatchInfoMeta(const Proto::PatchVersionInfoEntry& entry) const;
    void UpdatePatchInfoMeta(const Proto::PatchVersionInfoEntry& entry);
    void CleanPatchInfoMeta();
    void SavePatchInfoMeta();

    /// Keeps those records of a finished run of downloadable content that are not kept yet, and so concludes the run.
    void RecordDownloadedContent(const DlcJournal& journal);

    /// Finishes a run of downloadable content that was left behind, or undoes it, on a worker (`DlcJournal::Recover`).
    /// One that cannot be moved in whole may have been moved in in part at an earlier start: all downloadable content
    /// is forgotten first, here, so that all of it is downloaded again.
    Engine::Task<DlcJournal::Found> RecoverDownloadedContent(DlcJournal journal);

    /// How often, since the manager started, patches of the base have been forgotten as their content was found lost.
    /// A run of base patches that sees it change records no further archive: the earlier ones are to be applied again,
    /// before them.
    std::uint64_t BasePatchesForgotten() const { return m_basePatchesForgotten; }

    /// The shader that the shader index has under that name, which the manager retains from then on; else none.
    static Engine::Shader* FindShader(std::string_view shaderName);

    /// From now on rich labels take the assets that their tags name, and their shaders, from the asset manager.
    static void SetupScriv();

    template <class T>
    static T* LoadAssetForScriv(std::string_view assetName, const Engine::Component& text) {
        return Instance() ? Instance()->LoadAsset<T>(assetName, text) : nullptr;
    }

    /// At 0 low-resolution variants are preferred; it starts at 1, and outlasts the manager.
    static int ResolutionLevel();
    static void SetResolutionLevel(int level);

    static void Describe(Engine::Type<AssetManager>& type);

    // None until start-up; the constant configuration also when the content has none.
    std::shared_ptr<Proto::GameVersionInfo> VersionInfo;
    std::shared_ptr<Proto::GameConstConfig> ConstConfig;
    std::shared_ptr<Proto::PatchInfoMeta> LocalPatchInfo;

    bool EnableOnAssetLoadFailedWarning = true;

private:
    static std::pair<std::string_view, std::string_view> ExtractAssetName(std::string_view refPath);

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;
    void OnDestroy() override;

    void ReadLocalRecords();
    void WatchForLostContent();
    void ForgetPatches(AssetBundleProvider::PatchContent content);
    void ForgetLostPatches(AssetBundleProvider::PatchContent content);
    /// Gives the reading of the records that it forgot them for.
    static std::uint64_t ForgetOnDisk(const std::string& records, std::uint32_t key,
                                      AssetBundleProvider::PatchContent content);
    static void DropPatchRecords(const std::string& records);
    Engine::Task<> CleanUpAfterPreviousVersion();
    Engine::Task<> FinishDownloadedContent();
    void OpenContent();
    void CloseContent();
    IAssetProvider& Provider() const;
    Engine::SceneObject* DoInstantiate(const Engine::SceneObject* original,
                                       const Callback<Engine::SceneObject>& callback,
                                       std::optional<Engine::Vector3> position,
                                       std::optional<Engine::Quaternion> rotation,
                                       Engine::Handle<Engine::Transform> parent);
    void OnAssetLoadFailed(std::string_view bundlePath, std::string_view assetName, const RetainerReference& retainer,
                           IAssetProvider::AssetLoadFailedReason reason) const;

    std::string m_gameConstPath = "Data/ConfigProto/GameConstConfig";
    std::string m_shaderIndexPath = "Rendering/Shader/index";

    // A game may choose its own, once: what was written under one key does not read back under another.
    std::uint32_t m_versionFileKey = 0x5A3C96E1;
    std::uint32_t m_patchRecordKey = 0x2D87B44F;

    std::string m_patchCachePath;
    std::string m_versionPath;
    std::string m_patchinfoPath;
    std::shared_ptr<IAssetProvider> m_assetProvider;
    Engine::Handle<VFX::ShaderIndex> m_shaderIndex;
    std::uint64_t m_basePatchesForgotten = 0;
};

} // namespace VEXA::Asset
