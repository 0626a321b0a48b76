#pragma once

#include "core/managers/SingletonBehaviour.h"

#include <map>

namespace Engine {
class Sprite;
}

class ActorUI;

/// The overhead blocks of a fight scene, made in advance so that an actor's arrival makes no UI, and the sprites of
/// their numbers. The blocks go with the pool, wherever they are by then.
class ActorUIPool final : public VEXA::Utility::SingletonBehaviour<ActorUIPool> {
public:
    /// One more idle block, or none when the template does not load.
    ActorUI* CreateActorUI();

    /// The oldest idle block, or a new one, now active. It stays lent until it is recycled, even while it is hidden.
    ActorUI* AquireActorUI();
    void RecycleActorUI(ActorUI* ui);

    /// A sprite of the atlas "UI/Atlas/Fight". One that is missing is asked for only once.
    Engine::Sprite* GetNumSprite(std::string_view numStr);

    static void Describe(Engine::Type<ActorUIPool>& type);

private:
    struct Block {
        Engine::Handle<ActorUI> ui;
        bool isLent = false;
    };

    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Block> mActorUIList;

    /// The parent of the idle blocks.
    Engine::Handle<Engine::Transform> mMainObj;
    std::map<std::string, Engine::Handle<Engine::Sprite>, std::less<>> mNumSprite;
};
