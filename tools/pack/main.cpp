/*
 * Command line of the packer, with one subcommand each for packing content, making a patch and
 * writing the script reference. The options are bound to locals of main, and the callback of the
 * chosen subcommand reads them once they are filled in. Progress and summaries go to standard
 * error, and the patch entry goes to standard output, so that it can be redirected by itself.
 */
#include "engine/base/Log.h"
#include "engine/base/io/Files.h"
#include "pack/Packer.h"
#include "pack/PatchMaker.h"
#include "pack/ScriptReference.h"
#include "proto/ProtoExtension.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

namespace {

std::string Counted(std::size_t count, std::string_view thing) {
    return fmt::format("{} {}{}", count, thing, count == 1 ? "" : "s");
}

/// Progress and a closing line for someone who watches a long run. When standard error is no terminal, as for the
/// build and the tests, it says nothing.
class Console {
public:
    Console() : m_isTerminal(isatty(STDERR_FILENO) == 1) {}

    void Progress(std::string_view doing, std::size_t done, std::size_t total) {
        if (!m_isTerminal) return;
        // Often enough to see it move, and not so often that the terminal slows the work.
        const std::size_t percent = total == 0 ? 100 : done * 100 / total;
        // Prints once for each whole percent: with 1000 files, about every tenth call gets
        // through. The last file is let through in any case, so that the line ends on the full
        // count.
        if (percent == m_percent && done != total) return;
        m_percent = percent;
        // The carriage return overwrites the previous progress in place, and the escape code
        // erases what a longer line would leave behind.
        fmt::print(stderr, "\r{} {} of {}\x1b[K", doing, done, Counted(total, "file"));
        m_isShowing = true;
    }

    void Summary(std::string_view line) {
        if (!m_isTerminal) return;
        Clear();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        fmt::print(stderr, "{} in {:.1f} s\n", line, seconds);
    }

    /// Makes way for a message.
    void Clear() {
        // Erases only a line that is showing, and resets the flag, so a second call prints
        // nothing.
        if (std::exchange(m_isShowing, false)) fmt::print(stderr, "\r\x1b[K");
    }

private:
    bool m_isTerminal;
    bool m_isShowing = false;
    // No real percentage, so the first call is sure to print.
    std::size_t m_percent = std::numeric_limits<std::size_t>::max();
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Packs content for the VEXA client.");
    // Exactly one subcommand must be given, which is why content and reference can share the
    // output variable.
    app.require_subcommand(1);
    Console console;

    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    CLI::App& content = *app.add_subcommand("content", "Pack source trees into a content folder");
    content.add_option("sources", sources, "Source trees; a file of a later one replaces that of an earlier")
        ->required();
    content.add_option("-o,--output", output, "The content folder")->required();
    content.callback([&] {
        const auto progress = [&](std::size_t done, std::size_t total) { console.Progress("Read", done, total); };
        const Pack::PackSummary summary = Pack::PackContent(sources, output, progress);
        console.Summary(
            fmt::format("Wrote {}, of which {} changed,", Counted(summary.bundles, "bundle"), summary.changed));
    });

    Pack::PatchOptions options;
    CLI::App& patch = *app.add_subcommand("patch", "Make a patch archive, and print its entry for the patch list");
    patch.add_option("old", options.oldContent, "The content folder that players have")->required();
    patch.add_option("new", options.newContent, "The content folder that they are to have")->required();
    patch.add_option("-o,--output", options.archive, "The archive")->required();
    patch.add_option("--version", options.version, "The patch version that it leads to")->required();
    // Each use takes a single value. Otherwise the option, being a list, would also swallow a
    // folder that follows it.
    patch.add_option("--url", options.urls, "Where it will be served; repeat it for mirrors")
        ->required()
        ->allow_extra_args(false);
    patch.add_option("--dlc", options.dlcName, "Make it an archive of this downloadable content");
    patch.add_option("--list", options.list, "A patch list to add the entry to; made if it is missing");
    patch.callback([&] {
        // Learned from the progress calls and kept for the summary. The progress function holds a
        // reference to this local, so it must not be called after this callback returns.
        std::size_t files = 0;
        options.progress = [&](std::size_t done, std::size_t total) {
            files = total;
            console.Progress("Archived", done, total);
        };
        const auto entry = Pack::MakePatch(options);
        console.Summary(fmt::format("Wrote a patch of {}, {:.1f} MB,", Counted(files, "file"), entry.length() / 1e6));
        fmt::print("{}\n", ProtoExtension::ToJson(entry));
    });

    CLI::App& reference = *app.add_subcommand("reference", "Write the script reference");
    reference.add_option("-o,--output", output, "The Markdown file")->required();
    reference.callback([&] { Engine::Files::Write(output, Pack::ScriptReference()); });

    // The callbacks run inside parse, so failures of the packing itself arrive here too.
    // ParseError is itself a std::exception and has to be caught first. Asking for help also
    // arrives as one, and exit then prints the help and returns 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& failure) {
        // Otherwise the message would be written onto the end of a progress line.
        console.Clear();
        Engine::Log::Error(failure.what());
        return 1;
    }
}
