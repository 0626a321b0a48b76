#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VEXA::Asset {

/// Makes a run of downloadable content reach its folder whole or not at all. The run unpacks beside the folder, and
/// only once every archive is there does a mark say so; from then on the files are moved in, and a client that stops
/// half-way moves the rest at its next start. So bundles come from what the folder held before the run, or from all
/// of the run, never from a part of it.
///
/// The mark also holds the records of the run's archives. It stays until they are kept with the other records of
/// applied patches, so that an archive counts as applied once its files are in the folder, and not before.
///
///     Patch/dlc            where bundles are taken from
///     Patch/dlc.staging    what the run has unpacked so far
///     Patch/dlc.commit     the mark: the staged run is whole and is to be moved in, with the records of its archives
///
/// Any thread, as long as one at a time deals with a patch folder.
class DlcJournal {
public:
    explicit DlcJournal(std::string patchRoot);

    /// Where the run unpacks.
    const std::string& Staging() const { return m_staging; }

    /// The file that marks a committed run.
    const std::string& Mark() const { return m_mark; }

    /// `Broken`: a committed run whose staging holds something that was not unpacked there, so that it cannot be
    /// moved in whole; it is undone, and its records go with its mark.
    enum class Found { Nothing, Committed, Uncommitted, Broken };

    /// True when a run was left behind, committed or not.
    bool IsPending() const;

    /// True from the commit of a run until it is concluded.
    bool IsCommitted() const;

    /// Finishes a committed run, or throws away the files of one that was not committed. For the start of the client
    /// and after a run that failed. The mark of a committed run stays, for its records.
    Found Recover() const;

    /// What the mark of a committed run holds; none without a mark, and none from a mark that is damaged.
    std::vector<std::string> Records() const;

    /// Forgets a committed run, once its files are in the folder and its records are kept elsewhere.
    void Conclude() const;

    /// Leaves an empty staging folder for a new run, and throws when what an earlier one left cannot make way. A
    /// committed run must have been concluded.
    void Begin() const;

    /// Marks the staged run as whole, with the records of its archives, once it is on the disk, and moves it in.
    void Commit(const std::vector<std::string>& records) const;

    /// What stands in the staging, or in its place, that unpacking cannot have left there.
    struct Damage {
        std::string path;
        std::string_view shouldBe; ///< "a folder", or "a file or a folder"
    };

    /// None when the staging is whole or gone, which means that all of it was moved in.
    std::optional<Damage> DamageInStaging() const;

private:
    void RollForward() const;

    std::string m_patchRoot;
    std::string m_content;
    std::string m_staging;
    std::string m_mark;
};

} // namespace VEXA::Asset
