/*
 * Keeps the weapon's frame clips in a map and plays at most one at a time on a single mesh. Both
 * ways of adding a clip make an object from a template and end in AddAnimationGameObject, which
 * parks it, stores its clip and finds the mesh components. SyncAnimation then picks the current
 * clip, and UpdateAnimation steps it and puts its frame on the mesh. A clip has to be added before
 * it is synced, for a miss is not looked up again until the next SyncAnimation.
 */
#include "fight/actor/WeaponFrameVisual.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "fight/actor/ClipObjects.h"

using namespace Engine;
using namespace VEXA::GamePlay;

ENGINE_REGISTER(WeaponFrameVisual);

void WeaponFrameVisual::Describe(Type<WeaponFrameVisual>& type) {
    using Self = WeaponFrameVisual;
    using Text = std::string_view;
    type.Base<Component>()
        .Field("m_meshFilter", &Self::m_meshFilter)
        .Field("m_meshRenderer", &Self::m_meshRenderer)
        .Property("m_currentAnimation", &Self::m_currentAnimation)
        .Method("AddAnimation(logicRes, animationName, weaponId, path, animateDuration)",
                static_cast<void (Self::*)(Text, Text, int, Text, float)>(&Self::AddAnimation))
        .Method("AddAnimation(animObj, logicRes, animationName, weaponId, animateDuration)",
                static_cast<void (Self::*)(const SceneObject&, Text, Text, int, float)>(&Self::AddAnimation))
        .Method("AddAnimationGameObject(newAnimation, logicRes, animationName, weaponId, animateDuration)",
                &Self::AddAnimationGameObject)
        .Method("SyncAnimation(logicRes, animationName, weaponId, speedRate)", &Self::SyncAnimation)
        .Method("UpdateAnimation(delta, force)", &Self::UpdateAnimation)
        .Method("SetCountTime(countTime)", &Self::SetCountTime)
        .Method("CleanAnimations()", &Self::CleanAnimations);
}

void WeaponFrameVisual::AddAnimation(std::string_view logicRes, std::string_view animationName, int weaponId,
                                     std::string_view path, float animateDuration) {
    // Both tests come before the load, so a repeated call loads nothing. A path that yields no
    // object stores no clip, and a later call tries it again.
    if (weaponId == 0 || Find(logicRes, animationName, weaponId)) return;
    if (SceneObject* copy = ClipObjects::Load(path))
        AddAnimationGameObject(*copy, logicRes, animationName, weaponId, animateDuration);
}

void WeaponFrameVisual::AddAnimation(const SceneObject& animObj, std::string_view logicRes,
                                     std::string_view animationName, int weaponId, float animateDuration) {
    if (Find(logicRes, animationName, weaponId)) return;
    SceneObject& copy = ClipObjects::Copy(animObj, animationName, animateDuration);
    AddAnimationGameObject(copy, logicRes, animationName, weaponId, animateDuration);
}

void WeaponFrameVisual::AddAnimationGameObject(SceneObject& newAnimation, std::string_view logicRes,
                                               std::string_view animationName, int weaponId, float animateDuration) {
    const Clip clip = ClipObjects::Park(newAnimation, GetTransform(), animateDuration);
    if (!clip) return;
    // Unlike the two overloads above, this replaces a clip that is stored under the same three
    // keys.
    m_weaponGroups[{std::string(logicRes), std::string(animationName), weaponId}] = clip;
    if (!m_meshFilter) m_meshFilter = GetComponent<MeshSource>();
    if (!m_meshRenderer) m_meshRenderer = GetComponent<MeshRenderer>();
    // Only a renderer without a material goes on, so later clips leave the one it has in place.
    if (!m_meshRenderer || m_meshRenderer->SharedMaterial()) return;
    m_meshRenderer->SetSharedMaterial(clip->InstantiateMaterial());
}

void WeaponFrameVisual::SyncAnimation(std::string_view logicRes, std::string_view animationName, int weaponId,
                                      float speedRate) {
    // The reset precedes the lookup, so a clip that is asked for twice in a row is reset before it
    // plays again.
    if (m_currentAnimation) m_currentAnimation->Reset();
    m_currentAnimation = Find(logicRes, animationName, weaponId);
    if (m_currentAnimation) {
        m_currentAnimation->SetSpeed(speedRate);
        m_currentAnimation->Play();
        // Applied at once, or the mesh would keep the former frame until the next UpdateAnimation.
        m_currentAnimation->ApplyToMesh(m_meshFilter.Get(), m_meshRenderer.Get());
    } else if (m_meshFilter) {
        // The last frame would otherwise stay on the mesh, since UpdateAnimation does nothing
        // without a current clip.
        m_meshFilter->SetSharedMesh(nullptr);
    }
}

void WeaponFrameVisual::UpdateAnimation(float delta, bool force) {
    if (!m_currentAnimation) return;
    m_currentAnimation->ManualUpdate(delta, force);
    m_currentAnimation->ApplyToMesh(m_meshFilter.Get(), m_meshRenderer.Get());
}

void WeaponFrameVisual::SetCountTime(float countTime) {
    if (m_currentAnimation) m_currentAnimation->SetCountTime(countTime);
}

WeaponFrameVisual::Clip WeaponFrameVisual::Find(std::string_view logicRes, std::string_view animationName,
                                                int weaponId) const {
    // The transparent std::less<> compares the views with the stored strings, so no key strings
    // are built for a lookup.
    const auto found = m_weaponGroups.find(std::tuple(logicRes, animationName, weaponId));
    return found == m_weaponGroups.end() ? nullptr : found->second;
}
