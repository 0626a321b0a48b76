/*
 * Packs a shader as a single source with its includes pasted in, and takes its description from
 * the comment at its head. The includes are expanded first, and the description is then read from
 * the expanded text. Include files yield no assets of their own.
 */
#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/graphics/Shader.h"
#include "pack/Importer.h"

#include <sstream>

namespace Pack {
namespace {

using namespace Engine;

constexpr std::string_view IncludeOpening = "#include \"";
// The shader itself is at depth 0, so eight nested levels pass and a ninth throws. Only depth is
// counted, which is what ends a cycle.
constexpr int DeepestInclude = 8;

/// Keeps the numbering of each file's lines, for the compiler's messages. An included file is named from the folder
/// of the one that includes it, and may lie in any tree.
std::string WithIncludes(const SourceFile& file, const std::string& path, int depth = 0) {
    if (depth > DeepestInclude) throw Error("{} includes itself", std::filesystem::path(path).filename().string());
    std::istringstream lines(file.ReadInArea(path));
    std::string source;
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        if (line.starts_with(IncludeOpening)) {
            const std::string rest = line.substr(IncludeOpening.size());
            const std::string included =
                WithIncludes(file, file.Locate(rest.substr(0, rest.find('"')), path), depth + 1);
            line = fmt::format("#line 1\n{}#line {}", included, number + 1);
        }
        source += line + '\n';
    }
    return source;
}

Value DescriptionIn(std::string_view source) {
    const std::size_t end = source.find("*/");
    if (!source.starts_with("/*") || end == std::string_view::npos)
        throw Error("a shader must begin with a comment that holds its description");
    return Documents::FromJson(source.substr(2, end - 2));
}

std::vector<AssetRecord> ImportShader(const SourceFile& file) {
    const std::string source = WithIncludes(file, file.inArea);
    const std::size_t skipped = file.reference.starts_with(Shader::Folder) ? Shader::Folder.size() : 0;
    return {{file.reference.substr(skipped), "Engine.Shader", DescriptionIn(source), source}};
}

const ImporterFor s_shaders({"glsl"}, ImportShader);
const ImporterFor s_includes({"inc"}, [](const SourceFile&) { return std::vector<AssetRecord>(); });

} // namespace
} // namespace Pack
