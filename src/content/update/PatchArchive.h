#pragma once

#include "engine/base/async/Cancellation.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

/// The work on a patch's zip file, for any thread. Neither holds more than a small piece of it in memory, and a
/// failure throws.
namespace VEXA::Patch::PatchArchive {

/// The CRC-32 of the file; 0 when there is none.
std::uint32_t Checksum(const std::string& path);

/// The entries that the archives of one run have made so far, below its folder. An archive may change what an earlier
/// one of its run made, a file into a folder or the other way round; what it meets of the other kind that stood
/// before the run is damage, which the file layer mends.
using Made = std::set<std::filesystem::path>;

/// Unpacks every entry into `folder`, whose file system has `room` bytes free. An archive is refused as a whole, before
/// anything is written, when an entry would land outside the folder, when it holds a file and a folder of one name,
/// or when its entries declare more than the room; an entry fails as soon as it holds more than it declares. Each file
/// replaces its predecessor in one step, and all are on the disk when this returns.
void Extract(const std::string& path, const std::string& folder, std::uint64_t room,
             const Engine::CancellationToken& cancellation = {}, Made* made = nullptr);

} // namespace VEXA::Patch::PatchArchive
