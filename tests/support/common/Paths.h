#pragma once

#include <filesystem>

namespace Test {

/// Within the repository: `SourcePath("sample/game")`.
std::filesystem::path SourcePath(std::string_view relative);

/// Within the build folder: `BuildPath("bin/vexa")`.
std::filesystem::path BuildPath(std::string_view relative);

/// Folders inside each other at `path`, each holding a file too: `depth` of them may be more than a path can name.
void MakeNest(const std::filesystem::path& path, int depth);

/// A new empty folder that goes with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    std::string operator/(std::string_view relative) const { return m_path / relative; }

private:
    std::filesystem::path m_path;
};

} // namespace Test
