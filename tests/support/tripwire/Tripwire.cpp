// A library for `LD_PRELOAD`. It counts the calls by which a program changes files below the folder
// `TRIPWIRE_FOLDER`, and kills the program just before the one whose number is `TRIPWIRE_COUNT`.
// Nobody reads a draft, so one counts only as it is renamed.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Count(std::string_view path) {
    static const std::string_view s_folder = std::getenv("TRIPWIRE_FOLDER");
    static std::atomic<int> s_left = std::atoi(std::getenv("TRIPWIRE_COUNT"));
    if (path.starts_with(s_folder) && !path.ends_with(".draft") && --s_left == 0) raise(SIGKILL);
}

void Count(int descriptor) {
    char link[32], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    if (const ssize_t length = readlink(link, path, sizeof path); length > 0) Count(std::string_view(path, length));
}

template <class Function>
Function* Real(Function*, const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
    Count(descriptor);
    return Real(write, "write")(descriptor, bytes, count);
}

size_t fwrite(const void* items, size_t size, size_t count, FILE* file) {
    Count(fileno(file));
    return Real(fwrite, "fwrite")(items, size, count, file);
}

int rename(const char* from, const char* to) noexcept {
    Count(to);
    return Real(rename, "rename")(from, to);
}

int remove(const char* path) noexcept {
    Count(path);
    return Real(remove, "remove")(path);
}
}
