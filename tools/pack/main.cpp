#include "engine/base/Log.h"
#include "pack/Packer.h"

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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 1;
    }
}
