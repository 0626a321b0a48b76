/*
 * Keeps loaded banks in one of two places: the map while they have references, the waiting list
 * while their last seconds run out. `Acquire` brings a bank back from the list or loads it,
 * `Release` moves it there, and `Advance` must be called regularly for the wait to end. Every
 * unloading goes through `Unload`.
 */
#include "render/sound/BankCache.h"

#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace VEXA::SFX {

using namespace Engine;
using Debug::LogTool;

ENGINE_REGISTER(BnkData);

void BnkData::Describe(Type<BnkData>& type) {
    type.Property("len", &BnkData::len)
        .Property("name", &BnkData::name)
        .Property("bankId", &BnkData::bankId)
        .Property("times", &BnkData::times)
        .Property("remainTime", &BnkData::remainTime);
}

// A waiting bank returns with zero references, and `Load` also leaves zero, so the increment gives
// the first user a count of 1 either way.
bool BankCache::Acquire(std::string_view name) {
    if (const auto waiting = std::ranges::find(m_waitUnloadList, name, &BnkData::name);
        waiting != m_waitUnloadList.end()) {
        m_bnkMap[name] = std::move(*waiting);
        m_waitUnloadList.erase(waiting);
    }
    if (!m_bnkMap.Contains(name) && !Load(name)) return false;
    ++m_bnkMap[name].times;
    return true;
}

void BankCache::Release(std::string_view name, bool all) {
    BnkData* bank = m_bnkMap.Find(name);
    if (!bank) return;
    bank->times = all ? 0 : bank->times - 1;
    if (bank->times > 0) return;
    bank->remainTime = m_waitUnloadTime;
    // The copy goes into the list first, and its name serves as the key, because `bank` points
    // into the entry that is removed.
    m_waitUnloadList.push_back(*bank);
    m_bnkMap.Remove(m_waitUnloadList.back().name);
}

// Takes a copy, since callers pass elements of the very containers it erases from. Banks are
// matched by id, so an outdated copy does not remove a bank that was loaded since under the same
// name and another id.
void BankCache::Unload(BnkData bank) {
    const auto isIt = [&](const BnkData& other) { return other.bankId == bank.bankId; };
    if (const BnkData* held = m_bnkMap.Find(bank.name); held && isIt(*held)) m_bnkMap.Remove(bank.name);
    else if (std::erase_if(m_waitUnloadList, isIt) == 0) return;

    const bool wasLoaded = SoundSystem::Get().UnloadBank(bank.bankId);
    Log::Warning(fmt::format("Unload bnk:{}  {}", bank.name, wasLoaded ? "Success" : "NotLoaded"));
}

void BankCache::UnloadAll() {
    while (!m_bnkMap.empty()) Unload(m_bnkMap.begin()->second);
    UnloadWaiting();
}

// Works from a copy of the map, as unloading and loading both change it. A bank that fails to load
// again drops out together with its references.
void BankCache::ReloadAll() {
    Banks reloading = m_bnkMap;
    reloading.Remove("Init");
    for (const auto& [name, bank] : reloading) Unload(bank);
    UnloadWaiting();
    for (const auto& [name, bank] : reloading)
        if (Load(name)) m_bnkMap[name].times = bank.times;
}

void BankCache::Advance(float seconds) {
    // Runs backwards because `Unload` erases the current element; those still to be visited keep
    // their indices.
    for (std::size_t i = m_waitUnloadList.size(); i-- > 0;)
        if ((m_waitUnloadList[i].remainTime -= seconds) <= 0) Unload(m_waitUnloadList[i]);
}

// Enters the bank with no references; the caller sets the count straight afterwards. On failure
// the map is left as it was.
bool BankCache::Load(std::string_view name) {
    const auto assets = Asset::AssetManager::Instance();
    const std::optional<Bytes> bytes = assets ? assets->GetBytes(fmt::format("Audio/{}", name)) : std::nullopt;
    if (!bytes) return false;
    try {
        const SoundBankId id = SoundSystem::Get().LoadBank(*bytes);
        m_bnkMap[name] = {static_cast<std::uint32_t>(bytes->size()), std::string(name), id};
    } catch (const Error& refusal) {
        LogTool::LogInfo("Audio", "Load Bank {} Error:{}", name, refusal.what());
        return false;
    }
    LogTool::LogInfo("Audio", "Load Bank {}", name);
    return true;
}

void BankCache::UnloadWaiting() {
    while (!m_waitUnloadList.empty()) Unload(m_waitUnloadList.back());
}

} // namespace VEXA::SFX
