#pragma once

#include "core/util/Layers.h"
#include "fight/actor/ActorVisualBase.h"
#include "fight/actor/WeaponFrameVisual.h"

/// Draws an actor from frame clips, in the colours of one row of a palette, with its weapon over it.
///
/// All actors of a kind share one group of clips, from a cache that outlasts scenes until the scripts clear it. A view
/// plays them through a clip of its own, which decides whether they loop. The scripts set one up like this:
///
///     view:SetClipGroup("Slime")
///     view:AddAnimation("Actor/Animation/Slime/Walk", "Walk", 0, false)
///     view:InitAnimation2D("Slime")
///     view:SyncAnimation("Walk", 1)
class PaletteFrameVisual final : public ActorVisualBase {
public:
    /// Binds the view to the clips of that kind of actor. It has to be done again once the cache has been cleared.
    void SetClipGroup(std::string_view logicRes);

    /// Each of the three does nothing when the group has that name already. `animateDuration` is the length of a clip
    /// without frames, such as the transparent one that may stand in for a template that does not load.
    static void s_AddAnimation(std::string_view logicRes, std::string_view path, std::string_view name,
                               float animateDuration, bool replaceWithTransparent);
    void AddAnimation(std::string_view path, std::string_view name, float animateDuration, bool replaceWithTransparent);
    void AddAnimation(const Engine::SceneObject& animObj, std::string_view name, float animateDuration);

    /// Empties the cache. What is playing plays on, for as long as its bundle stays loaded.
    static void ClearAllAnimation();

    /// Gives the view a material of its own, named `actor`, from the first clip of its group that has one.
    void InitAnimation2D(std::string_view actor);

    /// For everything under the view. The first is for summoned roles, and also puts the view at its origin.
    void SetAddRoleRenderLayer(int drawOrder, Layers::SortingLayer layer, int order);
    void SetAnimation2DRenderLayer(Layers::SortingLayer layer, int order);

    void SetPaletteIndex(int index);
    float GetPaletteIndex() const;
    float Alpha() const override;
    void SetAlpha(float alpha) override;

    /// Smooths the picture unless the role quality is 0. The scripts pass the preferences on.
    void OnGamePreferencesChanged(const Engine::Table& table);

    /// A name that the group lacks is logged, and the last animation plays again.
    VEXA::GamePlay::IAnimState* SyncAnimation(std::string_view sAnimName, float speedRate) override;
    void UpdateAnimation(float delta, bool force) override;
    void SetCountTime(float countTime) override;

    /// With `init` the view starts upright, takes the centre, which is relative to it, and turns by `val` degrees.
    /// Without, `val` is the speed at which `UpdateRenderPosition` turns it from now on.
    void RotateRender(float val, bool init, float centerX, float centerY);
    void UpdateRenderPosition(float delta) override;

    static void Describe(Engine::Type<PaletteFrameVisual>& type);

    /// The weapon of the next animation.
    int CurWeaponId = 0;

private:
    using Clip = Engine::Handle<VEXA::GamePlay::ActorAnimationClip>;
    using ClipGroup = Engine::OrderedMap<std::string, Clip>;
    struct AnimationCache;

    void OnCreate() override;

    Engine::Material* OwnMaterial() const;
    bool FacesRight() const;
    void Spin(float degrees);

    // Left unset, they are those of its own object.
    Engine::Handle<Engine::MeshSource> m_meshFilter;
    Engine::Handle<Engine::MeshRenderer> m_meshRenderer;

    Engine::Handle<WeaponFrameVisual> m_weaponVisual;
    Clip m_currentAnimation;
    std::string LogicRes;
    std::shared_ptr<ClipGroup> m_sharedClips = std::make_shared<ClipGroup>();

    /// The centre of the spin, from the view and in the world, and its speed.
    Engine::Vector3 mOffsetCenter{};
    Engine::Vector3 mRotateCenter{};
    float mAnimRotate = 0;
};
