#pragma once

#include "engine/base/types/Table.h"

namespace Engine::Lua {

/// Something to watch in place of a script table without keeping the table alive: it is the same for every
/// reference to the table, and expires once the table has been collected or its environment closed.
std::weak_ptr<void> LifelineOf(const Table& table);

} // namespace Engine::Lua
