/*
 * Lends drop items and keeps returned ones for reuse. AquireDropItem takes the last pooled item or
 * creates one under the manager, and CreateDropItem also starts its effect; RecycleDropItem stops
 * the effect, then pools and hides the item.
 */
#include "fight/stage/DropManager.h"

#include "engine/base/types/Type.h"
#include "fight/stage/DropItem.h"

using namespace Engine;

ENGINE_REGISTER(DropManager);

void DropManager::Describe(Type<DropManager>& type) {
    DescribeSingleton(type)
        .Property("pool", &DropManager::pool)
        .Method("AquireDropItem()", &DropManager::AquireDropItem)
        .Method("CreateDropItem(effectName, loop)", &DropManager::CreateDropItem)
        .Method("RecycleDropItem(item)", &DropManager::RecycleDropItem);
}

DropItem& DropManager::AquireDropItem() {
    // Items destroyed while idle leave empty handles, which must go before the last one is
    // dereferenced.
    std::erase(pool, nullptr);
    if (pool.empty()) return SceneObject::Create("DropItem", &GetTransform()).AddComponent<DropItem>();
    DropItem& item = *pool.back();
    pool.pop_back();
    item.GetSceneObject().SetActive(true);
    return item;
}

DropItem& DropManager::CreateDropItem(std::string effectName, bool loop) {
    DropItem& item = AquireDropItem();
    item.PlayEffect(std::move(effectName), loop);
    return item;
}

void DropManager::RecycleDropItem(DropItem* item) {
    if (!item) return;
    item->StopEffect();
    // A second entry for the same item would lend it to two users at once.
    if (!item->IsAlive() || std::ranges::count(pool, Handle<DropItem>(item)) > 0) return;
    pool.emplace_back(item);
    item->GetSceneObject().SetActive(false);
}
