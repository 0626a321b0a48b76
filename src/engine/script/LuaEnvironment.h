#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Table.h"

struct lua_State;

namespace Engine {

class LuaState;

/// A Lua virtual machine with the standard libraries and every described type under the global `Host`.
/// `print` writes to the log, and `require` knows only what `Preload` and the module loader give it.
/// A script's failure is thrown as an `Error` with its traceback. Main thread only.
class LuaEnvironment {
public:
    /// The source text of the module of that name, or none.
    using ModuleLoader = std::function<std::optional<Bytes>(std::string_view name)>;

    LuaEnvironment();
    LuaEnvironment(const LuaEnvironment&) = delete;
    ~LuaEnvironment() { ForceDispose(); }

    void SetModuleLoader(ModuleLoader loader);

    /// Makes a native module available to `require`; see LuaStack.h for writing one.
    void Preload(const char* name, int (*open)(lua_State*));

    Table Global() const;
    Table NewTable() const;

    /// Runs source text, with `environment` in place of the globals if one is given, and returns its results.
    ValueList DoString(std::string_view code, std::string_view chunkName = "chunk",
                       const Table& environment = {}) const;

    /// Compiles source text into a coroutine. Each call of the result runs it to its next yield, and gives false
    /// once it has ended or its environment is closed. It does not stand in the way of `Dispose`.
    Callable<bool()> LoadCoroutine(std::string_view code, std::string_view chunkName) const;

    /// Periodic housekeeping: a step of collection, which also lets go of what dead script values held.
    void Tick();

    /// Closes the machine, unless C++ still holds script functions after a full collection: then nothing changes
    /// and the result is false. Functions and tables of a closed machine are inert; everything else here throws.
    [[nodiscard]] bool Dispose();
    void ForceDispose();
    bool IsOpen() const;

    /// Keeps a script function, and every copy of it, from standing in the way of `Dispose`: for holders that
    /// outlive the machine by design, and that are content to find the function inert.
    static void HoldLoosely(const Function& function);

    LuaState& State() const { return *m_state; }

private:
    std::shared_ptr<LuaState> m_state;
};

} // namespace Engine
