#include "core/scene/SceneFight.h"

#include "core/lua/LuaManager.h"
#include "engine/base/types/Type.h"
#include "fight/hud/ActorUIPool.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/fight.pb.h"

using namespace Engine;

ENGINE_REGISTER(SceneFight);

void SceneFight::Describe(Type<SceneFight>& type) {
    DescribeScene(type)
        .Field("m_bgm", &SceneFight::m_bgm)
        .StaticProperty("STAGE_ID", &STAGE_ID)
        .Static("AddTestActor(list, id, wquality)", &SceneFight::AddTestActor);
}

Task<> SceneFight::Enter() {
    co_await ISceneBase::Enter();
    if (!IsAlive()) co_return;
    GetSceneObject().GetOrAddComponent<ActorUIPool>();
    PlaySceneMusic(m_bgm);
}

Task<> SceneFight::Uninit() {
    if (const auto lua = VEXA::Lua::LuaManager::Instance()) {
        const auto level = lua->DoString("return require('Logic/Level/LevelControllerManager')").at(0).Or<Table>();
        if (const auto sceneUninit = level.Get("SceneUninit").Or<Action>()) sceneUninit();
    }
    co_await ISceneBase::Uninit();
}

void SceneFight::AddTestActor(const Value& list, int id, int wquality) {
    const auto actor = std::make_shared<BattleActorTest>();
    actor->set_id(id);
    actor->set_wquality(wquality);
    if (const auto table = list.Or<Table>()) return table.Set(table.Items().size() + 1, actor);
    const Member* add = list.InstanceType() ? list.InstanceType()->FindMember("Add") : nullptr;
    if (!add) list.ThrowMisfit("a list");
    add->Call(list, actor);
}
