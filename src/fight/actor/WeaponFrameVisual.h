#pragma once

#include "fight/actor/ActorAnimationClip.h"

#include <map>
#include <tuple>

/// Draws the weapon over an actor's body. It has a clip of its own for each kind of actor, animation and weapon.
class WeaponFrameVisual final : public Engine::Component {
public:
    /// Both do nothing when there is such a clip already. The first also ignores weapon 0, which is none.
    void AddAnimation(std::string_view logicRes, std::string_view animationName, int weaponId, std::string_view path,
                      float animateDuration);
    void AddAnimation(const Engine::SceneObject& animObj, std::string_view logicRes, std::string_view animationName,
                      int weaponId, float animateDuration);

    /// Takes over a copy of a clip template. A renderer without a material gets that of the clip.
    void AddAnimationGameObject(Engine::SceneObject& newAnimation, std::string_view logicRes,
                                std::string_view animationName, int weaponId, float animateDuration);

    /// Without such a clip no weapon is drawn.
    void SyncAnimation(std::string_view logicRes, std::string_view animationName, int weaponId, float speedRate);
    void UpdateAnimation(float delta, bool force);
    void SetCountTime(float countTime);

    /// Forgets the clips. Their objects go with this one.
    void CleanAnimations() { m_weaponGroups.clear(); }

    static void Describe(Engine::Type<WeaponFrameVisual>& type);

private:
    using Clip = Engine::Handle<VEXA::GamePlay::ActorAnimationClip>;

    Clip Find(std::string_view logicRes, std::string_view animationName, int weaponId) const;

    // Left unset, they are those of its own object.
    Engine::Handle<Engine::MeshSource> m_meshFilter;
    Engine::Handle<Engine::MeshRenderer> m_meshRenderer;

    std::map<std::tuple<std::string, std::string, int>, Clip, std::less<>> m_weaponGroups;
    Clip m_currentAnimation;
};
