#pragma once

#include <string>

namespace VEXA::Asset {

/// Makes a run of downloadable content reach its folder whole or not at all. The run unpacks beside the folder, and
/// only once every archive is there does a mark say so; from then on the files are moved in, and a client that stops
/// half-way moves the rest at its next start. So bundles come from what the folder held before the run, or from all
/// of the run, never from a part of it.
///
///     Patch/dlc            where bundles are taken from
///     Patch/dlc.staging    what the run has unpacked so far
///     Patch/dlc.commit     the mark: the staged run is whole and is to be moved in
///
/// Any thread, as long as one at a time deals with a patch folder.
class DlcJournal {
public:
    explicit DlcJournal(std::string patchRoot);

    /// Where the run unpacks.
    const std::string& Staging() const { return m_staging; }

    enum class Found { Nothing, Committed, Uncommitted };

    /// True when a run was left behind, committed or not.
    bool IsPending() const;

    /// Finishes a committed run, or throws away the files of one that was not committed. For the start of the client
    /// and after a run that failed.
    Found Recover() const;

    /// Recovers, and leaves an empty staging folder for a new run.
    void Begin() const;

    /// Fails when a staged file would take the place of a folder of the content, or a staged folder that of a file,
    /// as unpacking into the content would.
    void CheckStaged() const;

    /// Marks the staged run as whole, once it is on the disk, and moves it in. What `CheckStaged` refuses fails before
    /// the mark.
    void Commit() const;

private:
    void RollForward() const;

    std::string m_patchRoot;
    std::string m_content;
    std::string m_staging;
    std::string m_mark;
};

} // namespace VEXA::Asset
