/*
 * Runs the sample server by itself, or around a command. The options choose the port and the
 * folder; a command, if given, is spawned with the server's address in its environment, and its
 * end decides the exit code. The server lives in main's try block, so it serves until the command
 * has been waited for.
 */
#include "engine/base/Log.h"
#include "server/SampleServer.h"

#include <CLI/CLI.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Where the sample's content looks for the server.
constexpr int DefaultPort = 18800;

/// The exit code, or 128 plus the signal that ended the command.
int RunToItsEnd(std::vector<std::string> command, const std::string& serverUrl) {
    // posix_spawnp wants null-terminated arrays of mutable strings. The pointers lead into
    // `command` and `address`, which must not change until the spawn.
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    std::string address = "VEXA_SAMPLE_SERVER=" + serverUrl;
    // Placed before the inherited variables, so that a look-up taking the first match finds this
    // address.
    std::vector<char*> environment{address.data()};
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    environment.push_back(nullptr);

    pid_t child = 0;
    // The error is the return value, not errno.
    if (const int error = posix_spawnp(&child, words.front(), nullptr, nullptr, words.data(), environment.data()))
        throw std::system_error(error, std::generic_category(), command.front());
    int status = 0;
    waitpid(child, &status, 0);
    // A command that exits with 3 gives 3; one killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    Sample::SampleServer::Options options{.port = DefaultPort};
    std::vector<std::string> command;

    CLI::App app("Stands in for the sample game's servers, on the loopback address.");
    app.add_option("--port", options.port, "The HTTP port; 0 is any free one")->capture_default_str();
    app.add_option("--files", options.filesFolder, "A folder to serve under /files/")->check(CLI::ExistingDirectory);
    app.add_option("command", command,
                   "After --: serve only while this command runs, and exit as it does. "
                   "It finds the address in $VEXA_SAMPLE_SERVER");
    CLI11_PARSE(app, argc, argv);

    try {
        const Sample::SampleServer server(options);
        Engine::Log::Information("Serving at " + server.Url("/"));
        return command.empty() ? pause() : RunToItsEnd(command, server.Url(""));
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 1;
    }
}
