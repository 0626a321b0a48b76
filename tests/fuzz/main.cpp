// vexa-fuzz --target=NAME [libFuzzer's options] [a folder of inputs, or files to replay]
//
// It writes the target's seeds to fuzz/NAME/ in the build folder, where `make fuzz` keeps the inputs.

#include "engine/base/Log.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/io/Files.h"
#include "fuzz/targets/Target.h"

#include <span>

namespace {

using namespace Engine;

const Fuzz::Target* s_target = nullptr;

const Fuzz::Target& ChooseTarget(std::span<char*> arguments) {
    for (const Fuzz::Target* target : Fuzz::Targets)
        if (std::ranges::count(arguments, fmt::format("--target={}", target->name))) return *target;
    fmt::print(stderr, "choose one of\n");
    for (const Fuzz::Target* target : Fuzz::Targets) fmt::print(stderr, "  --target={}\n", target->name);
    std::exit(EXIT_FAILURE);
}

Test::ClientRig& Client() {
    static Test::ClientRig client;
    return client;
}

} // namespace

extern "C" {

// Memory that is used again soon spares most page faults.
const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=10:allocator_release_to_os_interval_ms=-1";
}

std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t room);

int LLVMFuzzerInitialize(int* count, char*** arguments) {
    s_target = &ChooseTarget({*arguments, static_cast<std::size_t>(*count)});
    Fuzz::Boot(Client());
    Log::Redirect([](LogChannel, std::string_view) {});
    for (int number = 0; const Bytes& seed : s_target->seeds())
        Files::Write(Test::BuildPath(fmt::format("fuzz/{}/seed-{}", s_target->name, ++number)), seed);
    // Now, and not after the statics that the client has made since.
    std::atexit([] { Client().Stop(); });
    return 0;
}

int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    s_target->read(Client(), {data, size});
    ObjectTable::EndFrame(); // frees what has been destroyed, also for a target that runs no frames
    return 0;
}

std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t room, unsigned seed) {
    if (!s_target->vary) return LLVMFuzzerMutate(data, size, room);
    const Bytes varied = s_target->vary({data, size}, seed);
    return varied.size() <= room ? varied.copy(data, room) : size;
}

} // extern "C"
