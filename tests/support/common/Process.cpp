#include "support/common/Process.h"

#include "engine/base/io/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <sstream>

namespace Test {

namespace {

/// The words that run a program of the build, from the file that the build writes.
const std::vector<std::string>& Emulator() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> lines;
        std::istringstream text(Engine::Files::Read(BuildPath("emulator")));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }();
    return words;
}

} // namespace

std::vector<std::string> Process::Emulated(std::vector<std::string> command) {
    const std::string programs = BuildPath("bin/");
    for (auto word = command.begin(); word != command.end(); ++word)
        if (word->starts_with(programs))
            word = command.insert(word, Emulator().begin(), Emulator().end()) + std::ssize(Emulator());
    return command;
}

Process::Process(std::vector<std::string> command) {
    command = Emulated(std::move(command));

    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    const std::string output = m_folder / "output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // One at a time: under the emulator, a test whose threads started programs at the same moment has been seen to
    // hang with a child that never reached its first file action.
    static std::mutex spawning;
    std::unique_lock lock(spawning);
    const int error = posix_spawnp(&m_id, words.front(), &actions, nullptr, words.data(), environ);
    lock.unlock();
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), command.front());
}

int Process::Wait() {
    if (int status = 0; !m_exitCode && waitpid(m_id, &status, 0) == m_id)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exitCode.value_or(-1);
}

void Process::Kill() {
    if (!m_exitCode) kill(m_id, SIGKILL);
    Wait();
}

std::string Process::Output() const {
    const std::string output = m_folder / "output";
    return Engine::Files::Exists(output) ? Engine::Files::Read(output) : std::string();
}

} // namespace Test
