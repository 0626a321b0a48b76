#include "engine/base/Log.h"
#include "engine/base/io/Files.h"
#include "pack/Packer.h"
#include "pack/PatchMaker.h"
#include "pack/ScriptReference.h"
#include "proto/ProtoExtension.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app("Packs content for the VEXA client.");
    app.require_subcommand(1);

    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    CLI::App& content = *app.add_subcommand("content", "Pack source trees into a content folder");
    content.add_option("sources", sources, "Source trees; a file of a later one replaces that of an earlier")
        ->required();
    content.add_option("-o,--output", output, "The content folder")->required();
    content.callback([&] { Pack::PackContent(sources, output); });

    Pack::PatchOptions options;
    CLI::App& patch = *app.add_subcommand("patch", "Make a patch archive, and print its entry for the patch list");
    patch.add_option("old", options.oldContent, "The content folder that players have")->required();
    patch.add_option("new", options.newContent, "The content folder that they are to have")->required();
    patch.add_option("-o,--output", options.archive, "The archive")->required();
    patch.add_option("--version", options.version, "The patch version that it leads to")->required();
    patch.add_option("--url", options.urls, "Where it will be served; repeat it for mirrors")
        ->required()
        ->allow_extra_args(false);
    patch.add_option("--dlc", options.dlcName, "Make it an archive of this downloadable content");
    patch.add_option("--list", options.list, "A patch list to add the entry to; made if it is missing");
    patch.callback([&] { fmt::print("{}\n", ProtoExtension::ToJson(Pack::MakePatch(options))); });

    CLI::App& reference = *app.add_subcommand("reference", "Write the script reference");
    reference.add_option("-o,--output", output, "The Markdown file")->required();
    reference.callback([&] { Engine::Files::Write(output, Pack::ScriptReference()); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 1;
    }
}
