#pragma once

#include "engine/base/types/Value.h"

namespace Engine {
class ClipPlayer;
class ClipState;
} // namespace Engine

/// Two look-ups for the scripts, who know this class as `Host.Extensions`. The rest is in `VEXA::Utility::Extensions`.
class Extensions {
public:
    /// False, with none for the value, when the table has no such key.
    static bool TryGetValue(const Engine::ValueMap& hashtable, std::string_view key, Engine::Value& value);

    /// None without a player, or without a state of that name.
    static std::shared_ptr<Engine::ClipState> GetState(Engine::ClipPlayer* animation, std::string_view name);

    static void Describe(Engine::Type<Extensions>& type);
};
