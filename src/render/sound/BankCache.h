#pragma once

#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class Type;
}

namespace VEXA::SFX {

/// One loaded bank. Scripts see a copy.
struct BnkData {
    std::uint32_t len = 0;
    std::string name;
    std::uint32_t bankId = 0;

    /// The references; with none left, the seconds until the bank is unloaded.
    std::uint32_t times = 0;
    float remainTime = 0;

    static void Describe(Engine::Type<BnkData>& type);
};

/// Counts the references to sound banks, and keeps a bank for two seconds after its last user lets go, so that one
/// which two scenes share is not read again between them.
class BankCache {
public:
    using Banks = Engine::OrderedMap<std::string, BnkData>;

    /// Loads "Audio/" and the name if need be. False when there is no such asset, or it is no usable bank.
    bool Acquire(std::string_view name);

    /// Gives back one reference, or all.
    void Release(std::string_view name, bool all);

    /// The banks that have references.
    const Banks& Held() const { return m_bnkMap; }

    /// Unloads now, held or waiting; harmless for a bank that has gone already.
    void Unload(BnkData bank);
    void UnloadAll();

    /// Reads every held bank but "Init" anew, with the references that it had, and drops the waiting ones.
    void ReloadAll();

    void Advance(float seconds);

private:
    static constexpr float m_waitUnloadTime = 2;

    bool Load(std::string_view name);
    void UnloadWaiting();

    Banks m_bnkMap;
    std::vector<BnkData> m_waitUnloadList;
};

} // namespace VEXA::SFX
