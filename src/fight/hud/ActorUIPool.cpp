/*
 * Makes overhead blocks from a template, lends them and takes them back, and caches number sprites
 * by name. OnCreate fills the list in advance; AquireActorUI reuses the first idle block or makes
 * one, and RecycleActorUI clears the lent mark and hangs the block under mMainObj again. A block
 * stays in mActorUIList while it is lent, which is how OnDestroy reaches it wherever it hangs.
 */
#include "fight/hud/ActorUIPool.h"

#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Sprite.h"
#include "fight/GameDefine.h"
#include "fight/hud/ActorUI.h"

using namespace Engine;
using VEXA::Asset::AssetManager;

namespace {

constexpr std::string_view BlockPath = "GamePlay/Logic/Actor/MonsterUIBridgeNew";
constexpr std::string_view AtlasPath = "UI/Atlas/Fight";

/// The number is a setting of the scripts'. Beyond this, blocks are made when they are needed.
constexpr int MostMadeInAdvance = 1000;

} // namespace

ENGINE_REGISTER(ActorUIPool);

void ActorUIPool::Describe(Type<ActorUIPool>& type) {
    DescribeManager(type)
        .Method("CreateActorUI()", &ActorUIPool::CreateActorUI)
        .Method("AquireActorUI()", &ActorUIPool::AquireActorUI)
        .Method("RecycleActorUI(ui)", &ActorUIPool::RecycleActorUI)
        .Method("GetNumSprite(numStr)", &ActorUIPool::GetNumSprite);
}

void ActorUIPool::OnCreate() {
    SingletonBehaviour::OnCreate();
    mMainObj = SceneObject::Create("ActorUIPool", &GetTransform()).GetTransform();
    // The loop ends at the first block that cannot be made, rather than repeat the same failure
    // for each one left.
    for (int left = std::min(GameDefine::Get().MAX_ACTOR_NUM, MostMadeInAdvance); left > 0; --left)
        if (!CreateActorUI()) return;
}

void ActorUIPool::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    // A lent block hangs in a window, which may outlast the scene.
    for (const Block& block : std::exchange(mActorUIList, {}))
        if (block.ui) block.ui->GetSceneObject().DestroyNow();
    mNumSprite.clear();
}

ActorUI* ActorUIPool::CreateActorUI() {
    SceneObject* object = AssetManager::Instance() ? AssetManager::Instance()->InstantiateTemplate(BlockPath) : nullptr;
    if (!object) return nullptr;
    auto* ui = object->GetComponent<ActorUI>();
    if (!VEXA::Debug::LogTool::Assert(ui, "the overhead block's template has no ActorUI", object)) {
        object->DestroyNow();
        return nullptr;
    }
    mActorUIList.push_back({ui});
    // The block is already in the list, so names count from 1: the first is "ActorUI_1".
    object->SetName(fmt::format("ActorUI_{}", mActorUIList.size()));
    object->GetTransform().SetParent(mMainObj.Get());
    object->SetActive(false);
    return ui;
}

ActorUI* ActorUIPool::AquireActorUI() {
    const auto idle = std::ranges::find_if(mActorUIList, [](const Block& block) { return block.ui && !block.isLent; });
    // CreateActorUI appends to the list, so after a success the new block is the last one.
    Block* block = idle != mActorUIList.end() ? &*idle : CreateActorUI() ? &mActorUIList.back() : nullptr;
    if (!block) return nullptr;
    block->isLent = true;
    // Activation may run code that makes further blocks and so moves the vector's elements. The
    // handle is copied and the lent mark set before that, and `block` is not used afterwards.
    const Handle<ActorUI> ui = block->ui;
    ui->GetSceneObject().SetActive(true);
    return ui.Get();
}

void ActorUIPool::RecycleActorUI(ActorUI* ui) {
    if (!ui) return;
    for (Block& block : mActorUIList)
        if (block.ui == ui) block.isLent = false;
    SceneObject& object = ui->GetSceneObject();
    object.SetActive(false);
    // Hiding the block may have led to its destruction, so it is reparented only if it is still
    // alive.
    if (object.IsAlive()) object.GetTransform().SetParent(mMainObj.Get(), false);
}

Sprite* ActorUIPool::GetNumSprite(std::string_view numStr) {
    if (const auto known = mNumSprite.find(numStr); known != mNumSprite.end()) return known->second.Get();
    const auto assets = AssetManager::Instance();
    Sprite* sprite = assets ? assets->LoadSubAsset<Sprite>(AtlasPath, numStr, this) : nullptr;
    mNumSprite.emplace(numStr, sprite);
    return sprite;
}
