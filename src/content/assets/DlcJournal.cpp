#include "content/assets/DlcJournal.h"

#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetLog.h"
#include "core/log/LogTool.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"

#include <filesystem>
#include <set>
#include <vector>

namespace VEXA::Asset {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

/// Taken whole before anything is moved, as the walk would not survive the changes.
std::vector<fs::directory_entry> ListBelow(const std::string& folder) {
    if (!fs::is_directory(folder)) return {};
    return {fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator()};
}

} // namespace

DlcJournal::DlcJournal(std::string patchRoot)
    : m_patchRoot(std::move(patchRoot)), m_content(Files::Join(m_patchRoot, AssetBundleProvider::DlcFolder)),
      m_staging(m_content + ".staging"), m_mark(m_content + ".commit") {}

bool DlcJournal::IsPending() const {
    return IsCommitted() || fs::exists(m_staging);
}

bool DlcJournal::IsCommitted() const {
    return Files::Exists(m_mark);
}

DlcJournal::Found DlcJournal::Recover() const {
    if (const auto damage = IsCommitted() ? DamageInStaging() : std::nullopt) {
        Debug::LogTool::LogError(LogTag, "'{}' is damaged: it should be {}, and the download of content {} is undone",
                                 damage->path, damage->shouldBe, damage->path == m_staging ? "in it" : "that holds it");
        // The mark goes first: a client that stops in between finds an unfinished run, which it throws away.
        Files::Remove(m_mark);
        Files::FlushFolder(m_patchRoot);
        Files::Discard(m_staging);
        return Found::Broken;
    }
    if (IsCommitted()) {
        RollForward();
        return Found::Committed;
    }
    std::error_code absent;
    const bool isLeft = fs::exists(fs::symlink_status(m_staging, absent));
    Files::Discard(m_staging);
    return isLeft ? Found::Uncommitted : Found::Nothing;
}

std::vector<std::string> DlcJournal::Records() const {
    if (!IsCommitted()) return {};
    const std::optional<Bytes> mark = Files::ReadIfFile(m_mark);
    if (!mark) return {};
    bool isDamaged = false;
    const auto kept = ProtoExtension::FromData<Proto::PatchInfoMeta>(*mark, &isDamaged);
    if (isDamaged) return {};
    return {kept->patchedentries().begin(), kept->patchedentries().end()};
}

void DlcJournal::Conclude() const {
    Files::Remove(m_mark);
    Files::FlushFolder(m_patchRoot);
}

void DlcJournal::Begin() const {
    if (IsCommitted()) throw Error("the last download of content is not yet recorded");
    Files::Discard(m_staging);
    // A run never takes in what another left.
    std::error_code absent;
    if (fs::exists(fs::symlink_status(m_staging, absent)))
        throw Error("'{}' is still there, and no download of content can begin", m_staging);
    Files::CreateFolders(m_staging);
}

void DlcJournal::Commit(const std::vector<std::string>& records) const {
    // The files themselves were flushed as they were unpacked; their names are still to go to the disk.
    std::vector<std::string> folders{m_staging};
    for (const fs::directory_entry& staged : ListBelow(m_staging))
        if (staged.is_directory()) folders.push_back(staged.path());
    for (const std::string& folder : folders) Files::FlushFolder(folder);
    Proto::PatchInfoMeta kept;
    for (const std::string& record : records) kept.add_patchedentries(record);
    Files::WriteAtomically(m_mark, ProtoExtension::ByteString(kept));
    RollForward();
}

std::optional<DlcJournal::Damage> DlcJournal::DamageInStaging() const {
    std::error_code absent;
    const fs::file_status staging = fs::symlink_status(m_staging, absent);
    if (fs::exists(staging) && !fs::is_directory(staging)) return Damage{m_staging, "a folder"};
    for (const fs::directory_entry& staged : ListBelow(m_staging)) {
        const fs::file_status kind = staged.symlink_status();
        if (!fs::is_regular_file(kind) && !fs::is_directory(kind)) return Damage{staged.path(), "a file or a folder"};
    }
    return std::nullopt;
}

/// Each step can be repeated, so a client that stops anywhere in here finishes the move at its next start. What stands
/// in the content of the other kind is damage, which the file layer sets aside.
void DlcJournal::RollForward() const {
    const fs::path content = m_content;
    std::set<fs::path> changed{content};
    Files::CreateFolders(m_content);
    for (const fs::directory_entry& staged : ListBelow(m_staging)) {
        const fs::path target = content / staged.path().lexically_relative(m_staging);
        if (staged.is_directory()) {
            Files::CreateFolders(target);
        } else {
            Files::CreateFolders(target.parent_path());
            Files::Move(staged.path(), target);
        }
        for (fs::path folder = target.parent_path(); changed.insert(folder).second && folder != content;)
            folder = folder.parent_path();
    }
    for (const fs::path& folder : changed) Files::FlushFolder(folder);
    // The mark goes last, in `Conclude`, so that whatever this leaves behind is still known for a finished run.
    Files::Discard(m_staging);
    Files::FlushFolder(m_patchRoot);
}

} // namespace VEXA::Asset
