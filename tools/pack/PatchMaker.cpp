/*
 * Compares two packed contents byte by byte, zips the asset bundles that differ and adds an entry
 * for the archive to the patch list. `MakePatch` checks the folders, the version and that
 * something has changed before it writes. The archive must be closed before `EntryOf` measures its
 * length and checksum, and the list is written last, so a failed archive leaves it as it was.
 */
#include "pack/PatchMaker.h"

#include "content/assets/AssetBundleProvider.h"
#include "content/update/PatchArchive.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/base/io/Files.h"
#include "proto/ProtoExtension.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <set>

namespace Pack {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using VEXA::Proto::PatchVersionInfo;
using VEXA::Proto::PatchVersionInfoEntry;

constexpr std::string_view BundleFolder = VEXA::Asset::AssetBundleProvider::BundleFolder;

/// The files below `folder` of the new content that the old lacks or has otherwise, relative to that folder.
std::set<std::string> ChangedFiles(const PatchOptions& options, std::string_view folder) {
    // Being sorted, the set fixes the order of the files in the archive, whatever order the folder
    // is walked in. Files that just the old content has do not appear, as the walk is over the
    // new.
    std::set<std::string> changed;
    const fs::path root = options.newContent / folder;
    if (!fs::is_directory(root)) return changed;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
        if (!file.is_regular_file()) continue;
        const fs::path name = file.path().lexically_relative(root);
        const fs::path before = options.oldContent / folder / name;
        if (!Files::Exists(before) || Files::Read(before) != Files::Read(file.path())) changed.insert(name);
    }
    return changed;
}

/// Any fixed time will do, as the client restores none. It is a local one, as zip files store them.
std::time_t FixedFileTime() {
    // Years count from 1900 and months from 0, so this is 1 January 2000.
    std::tm time{.tm_mday = 1, .tm_year = 100};
    return std::mktime(&time);
}

void WriteArchive(const PatchOptions& options, const std::set<std::string>& files) {
    // A bare file name has no parent path to create; making it absolute first gives it one.
    fs::create_directories(fs::absolute(options.archive).parent_path());
    // With `zip_discard` as the deleter, an exception on the way drops the pending archive without
    // writing it.
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip(zip_open(options.archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                 zip_discard);
    const auto require = [&](bool succeeded) {
        if (succeeded) return;
        throw Error("cannot write '{}': {}", options.archive.string(), zip ? zip_strerror(zip.get()) : "no access");
    };
    require(zip != nullptr);
    for (const std::string& file : files) {
        // A base patch is unpacked into the patch folder, and downloadable content straight into its own root.
        const std::string name = Files::Join(options.dlcName.empty() ? BundleFolder : "", file);
        // This notes where the file is; its bytes are read when the archive is closed, so the new
        // content must stay in place until then. The two zeros ask for the whole file.
        zip_source_t* source = zip_source_file(zip.get(), (options.newContent / BundleFolder / file).c_str(), 0, 0);
        require(source != nullptr);
        const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive takes over the source if adding succeeds; after a failure it is still ours
        // to free.
        if (index < 0) zip_source_free(source);
        require(index >= 0 && zip_file_set_mtime(zip.get(), index, FixedFileTime(), 0) == 0);
    }
    // Most of the work is done as the archive is closed.
    struct Heard {
        const PatchOptions& options;
        std::size_t total;
    } heard{options, files.size()};
    // The library takes a plain function, so the lambda captures nothing and gets `heard` through
    // the state pointer; `heard` must live until the archive is closed. A fraction of 0.5 with 7
    // files is told as 3 of 7.
    if (options.progress) {
        options.progress(0, heard.total);
        const auto tell = [](zip_t*, double fraction, void* state) {
            const auto& [given, total] = *static_cast<Heard*>(state);
            given.progress(static_cast<std::size_t>(fraction * static_cast<double>(total)), total);
        };
        require(zip_register_progress_callback_with_state(zip.get(), 0.01, tell, nullptr, &heard) == 0);
    }
    // A successful close frees the handle, so it is released to keep the deleter from freeing it
    // again. After a failed close the handle is still valid, for the error text and for
    // `zip_discard`.
    require(zip_close(zip.get()) == 0);
    static_cast<void>(zip.release());
}

PatchVersionInfoEntry EntryOf(const PatchOptions& options) {
    const std::uintmax_t length = fs::file_size(options.archive);
    // The entry's length is a signed 32-bit number, at most 2147483647. The archive is already on
    // disk here, so it is removed before the error is thrown.
    if (!std::in_range<std::int32_t>(length)) {
        fs::remove(options.archive);
        throw Error("an archive must be smaller than 2 GiB; ship the change in several patches");
    }
    PatchVersionInfoEntry entry;
    entry.set_version(options.version);
    entry.set_length(static_cast<std::int32_t>(length));
    entry.set_checksum(static_cast<std::int32_t>(VEXA::Patch::PatchArchive::Checksum(options.archive)));
    entry.mutable_urls()->Add(options.urls.begin(), options.urls.end());
    entry.set_dlcname(options.dlcName);
    return entry;
}

// The handler spans the whole function, so that errors from reading and from parsing both name the
// list. A list that does not exist yet counts as empty.
PatchVersionInfo ReadList(const fs::path& path) try {
    PatchVersionInfo list;
    if (Files::Exists(path)) list.CopyFrom(*ProtoExtension::Parser().Parse(Files::Read(path), *list.descriptor()));
    return list;
} catch (const Error& failure) {
    throw Error("{}: {}", path.string(), failure.what());
}

} // namespace

PatchVersionInfoEntry MakePatch(const PatchOptions& options) {
    for (const fs::path& content : {options.oldContent, options.newContent})
        if (!fs::is_directory(content / BundleFolder)) throw Error("'{}' is no packed content", content.string());

    PatchVersionInfo list = ReadList(options.list);
    auto& entries = options.dlcName.empty() ? *list.mutable_history() : *list.mutable_dlc();
    int latest = 0;
    // Downloadable contents share one list but number their versions separately: with "A" at 3 and
    // "B" at 7, the next patch for "A" may be 4. Starting from 0 makes 1 the lowest version of a
    // first patch.
    for (const PatchVersionInfoEntry& earlier : entries)
        if (earlier.dlcname() == options.dlcName) latest = std::max(latest, earlier.version());
    if (options.version <= latest) throw Error("the version must be higher than {}", latest);

    // These folders are compared for the warning alone; their changes do not go into the archive.
    for (const std::string_view folder : {SceneLoader::Folder, Resources::Folder})
        for (const std::string& file : ChangedFiles(options, folder))
            Log::Warning(fmt::format("{}/{} has changed, which only a new application can ship", folder, file));
    const std::set<std::string> files = ChangedFiles(options, BundleFolder);
    if (files.empty()) throw Error("no bundle has changed");

    WriteArchive(options, files);
    const PatchVersionInfoEntry& entry = *entries.Add() = EntryOf(options);
    // Parsing and dumping again indents the text by four spaces, and `ordered_json` keeps the keys
    // in the order that `ToJson` gave them.
    if (!options.list.empty())
        Files::WriteAtomically(options.list,
                               nlohmann::ordered_json::parse(ProtoExtension::ToJson(list)).dump(4) + '\n');
    return entry;
}

} // namespace Pack
