/*
 * Shows an actor by swapping the mesh and textures of one renderer, frame by frame. Clips are
 * loaded once per `logicRes` into a cache that views share, while each view plays them through its
 * own `m_currentAnimation`. `SetClipGroup` chooses the group, clips are added to it, and
 * `InitAnimation2D` then takes a material from them, so it has to come after. From there
 * `SyncAnimation` copies a shared clip's data into the view's own, `UpdateAnimation` advances and
 * draws it, and `UpdateRenderPosition` turns the picture. A weapon view, if there is one, is kept
 * in step.
 */
#include "fight/actor/PaletteFrameVisual.h"

#include "core/log/LogTool.h"
#include "core/util/Extensions.h"
#include "core/util/GameUtility.h"
#include "engine/base/types/Type.h"
#include "fight/GameDefine.h"
#include "fight/actor/ActorVisualHelper.h"
#include "fight/actor/ClipObjects.h"
#include "render/pipeline/ShaderID.h"
#include "render/vfx/ShaderProperty.h"

#include <glm/gtc/quaternion.hpp>

using namespace Engine;
using namespace VEXA::GamePlay;
using VEXA::Debug::LogTool;
using VEXA::Render::ShaderID;

namespace {

constexpr std::string_view TransparentClipPath = "Actor/Animation/Common/transparent";
const PropertyId SmoothKeyword = "_ENABLESMOOTH_ON";

// The warning names the path that failed and is logged even if the transparent clip does not load
// either, in which case the result is null.
SceneObject* LoadTransparent(std::string_view missingPath, std::string_view name) {
    SceneObject* copy = ClipObjects::Load(TransparentClipPath);
    if (copy) copy->SetName(fmt::format("{}_{}", copy->Name(), name));
    LogTool::LogWarning("GamePlay", "找不到对应的aniamte prefab : {} 使用透明的prefab来替代对应动作!", missingPath);
    return copy;
}

bool IsSameRotation(Quaternion a, Quaternion b) {
    // A quaternion and its negative stand for the same rotation, hence the absolute value. For
    // unit quaternions the limit allows a difference of about 0.16 degrees, as 2 * acos(0.999999)
    // is about 0.0028 radians.
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

} // namespace

// The clips of all views, grouped by `logicRes`. The objects hang under one root that outlives
// scene changes, and the groups only point to their clips.
struct PaletteFrameVisual::AnimationCache final : Service {
    static AnimationCache& Get() { return Services::Use<AnimationCache>(); }

    // An entry with a null clip counts as missing, so it can be filled again.
    static Clip Find(const ClipGroup& group, std::string_view name) {
        const Clip* found = group.Find(name);
        return found ? *found : nullptr;
    }

    std::shared_ptr<ClipGroup> GroupOf(std::string_view logicRes) {
        // The first request creates the group, so a view can take it before any clip is added and
        // still see those that come later.
        std::shared_ptr<ClipGroup>& group = groups[std::string(logicRes)];
        if (!group) group = std::make_shared<ClipGroup>();
        return group;
    }

    /// A clip never hangs under the actor that brought it, since others of its kind may live longer.
    void Add(ClipGroup& group, std::string_view name, SceneObject& copy, float animateDuration) {
        if (!animationRoot) {
            animationRoot = SceneObject::Create("AnimationRoot");
            animationRoot->KeepAcrossScenes();
        }
        // A copy without a clip leaves no entry behind, so a later call under the same name tries
        // again.
        if (const Clip clip = ClipObjects::Park(copy, animationRoot->GetTransform(), animateDuration))
            group[name] = clip;
    }

    std::map<std::string, std::shared_ptr<ClipGroup>> groups;
    Handle<SceneObject> animationRoot;
};

ENGINE_REGISTER(PaletteFrameVisual);

void PaletteFrameVisual::Describe(Type<PaletteFrameVisual>& type) {
    using Self = PaletteFrameVisual;
    using Text = std::string_view;
    type.Base<ActorVisualBase>()
        .Field("m_meshFilter", &Self::m_meshFilter)
        .Field("m_meshRenderer", &Self::m_meshRenderer)
        .Field("m_weaponVisual", &Self::m_weaponVisual)
        .Field("m_currentAnimation", &Self::m_currentAnimation)
        .Property("LogicRes", &Self::LogicRes)
        .Property("CurWeaponId", &Self::CurWeaponId)
        .Method("SetClipGroup(logicRes)", &Self::SetClipGroup)
        .Static("s_AddAnimation(logicRes, path, name, animateDuration, replaceWithTransparent)", &Self::s_AddAnimation)
        .Method("AddAnimation(path, name, animateDuration, replaceWithTransparent)",
                static_cast<void (Self::*)(Text, Text, float, bool)>(&Self::AddAnimation))
        .Method("AddAnimation(animObj, name, animateDuration)",
                static_cast<void (Self::*)(const SceneObject&, Text, float)>(&Self::AddAnimation))
        .Static("ClearAllAnimation()", &Self::ClearAllAnimation)
        .Method("CleanAnimations()", [](Self&) { ClearAllAnimation(); })
        .Method("InitAnimation2D(actor)", &Self::InitAnimation2D)
        .Method("SetAddRoleRenderLayer(drawOrder, layer, order)", &Self::SetAddRoleRenderLayer)
        .Method("SetAnimation2DRenderLayer(layer, order)", &Self::SetAnimation2DRenderLayer)
        .Method("SetPaletteIndex(index)", &Self::SetPaletteIndex)
        .Method("GetPaletteIndex()", &Self::GetPaletteIndex)
        .Method("OnGamePreferencesChanged(table)", &Self::OnGamePreferencesChanged)
        .Method("RotateRender(val, init, centerX, centerY)", &Self::RotateRender);
}

void PaletteFrameVisual::OnCreate() {
    ActorVisualBase::OnCreate();
    if (!m_meshFilter) m_meshFilter = GetComponent<MeshSource>();
    if (!m_meshRenderer) m_meshRenderer = GetComponent<MeshRenderer>();
    // The base class watches `animState` for the end, so it has to be the very clip that this view
    // advances.
    animState = m_currentAnimation;
}

void PaletteFrameVisual::SetClipGroup(std::string_view logicRes) {
    // The group and `LogicRes` must change together: adding by path looks the group up by that
    // name, whereas adding by object and playing use the pointer.
    m_sharedClips = AnimationCache::Get().GroupOf(logicRes);
    LogicRes = logicRes;
}

void PaletteFrameVisual::s_AddAnimation(std::string_view logicRes, std::string_view path, std::string_view name,
                                        float animateDuration, bool replaceWithTransparent) {
    const std::shared_ptr<ClipGroup> group = AnimationCache::Get().GroupOf(logicRes);
    // The first clip under a name stays. Testing before the load also spares the template from
    // being instantiated for nothing.
    if (AnimationCache::Find(*group, name)) return;
    SceneObject* copy = ClipObjects::Load(path);
    if (!copy && replaceWithTransparent) copy = LoadTransparent(path, name);
    if (copy) AnimationCache::Get().Add(*group, name, *copy, animateDuration);
}

void PaletteFrameVisual::AddAnimation(std::string_view path, std::string_view name, float animateDuration,
                                      bool replaceWithTransparent) {
    s_AddAnimation(LogicRes, path, name, animateDuration, replaceWithTransparent);
}

void PaletteFrameVisual::AddAnimation(const SceneObject& animObj, std::string_view name, float animateDuration) {
    const std::shared_ptr<ClipGroup> group = m_sharedClips;
    if (AnimationCache::Find(*group, name)) return;
    AnimationCache::Get().Add(*group, name, ClipObjects::Copy(animObj, name, animateDuration), animateDuration);
}

void PaletteFrameVisual::ClearAllAnimation() {
    AnimationCache& cache = AnimationCache::Get();
    // Views hold pointers to these groups, so each group is emptied and not just dropped from the
    // map; otherwise they would still list clips whose objects are destroyed below. A view keeps
    // its emptied group, and needs `SetClipGroup` again before clips added by path can reach it.
    for (const auto& [logicRes, group] : std::exchange(cache.groups, {})) group->clear();
    if (cache.animationRoot) VEXA::Utility::Extensions::ClearChildren(*cache.animationRoot, true);
}

void PaletteFrameVisual::InitAnimation2D(std::string_view actor) {
    GetTransform().SetLocalScale(Vector3(1));
    if (!m_meshRenderer) return;
    // The first clip that yields a material settles it, and the loop ends there, so no further
    // copies are made. If none does, the renderer keeps the material it had.
    for (const auto& [name, clip] : *m_sharedClips) {
        Material* material = clip ? clip->InstantiateMaterial() : nullptr;
        if (!material) continue;
        m_meshRenderer->SetSharedMaterial(material);
        // Claimed now, so that a later write does not swap it from under an effect that is tinting it.
        OwnMaterial()->SetName(std::string(actor));
        return;
    }
}

void PaletteFrameVisual::SetAddRoleRenderLayer(int drawOrder, Layers::SortingLayer layer, int order) {
    SetAnimation2DRenderLayer(layer, order);
    // Replaces whatever local offset the object had, as the helper gives zero for every order.
    GetTransform().SetLocalPosition(ActorVisualHelper::GetAddRoleRelativePos(drawOrder, &GetTransform()));
}

void PaletteFrameVisual::SetAnimation2DRenderLayer(Layers::SortingLayer layer, int order) {
    GameUtility::SetSortingLayer(&GetSceneObject(), layer, order);
}

// The one way to the material for palette, alpha and smoothing. It is null without a renderer;
// writers then do nothing, and readers fall back to 0 or to the base's alpha.
Material* PaletteFrameVisual::OwnMaterial() const {
    return m_meshRenderer ? m_meshRenderer->OwnMaterial() : nullptr;
}

void PaletteFrameVisual::SetPaletteIndex(int index) {
    if (Material* material = OwnMaterial()) material->SetFloat(ShaderID::PaletteIndex, static_cast<float>(index));
}

float PaletteFrameVisual::GetPaletteIndex() const {
    const Material* material = OwnMaterial();
    return material ? material->GetFloat(ShaderID::PaletteIndex) : 0;
}

float PaletteFrameVisual::Alpha() const {
    const Material* material = OwnMaterial();
    return material ? material->GetFloat(ShaderProperty::Alpha) : ActorVisualBase::Alpha();
}

void PaletteFrameVisual::SetAlpha(float alpha) {
    if (Material* material = OwnMaterial()) material->SetFloat(ShaderProperty::Alpha, alpha);
}

void PaletteFrameVisual::OnGamePreferencesChanged(const Table& table) {
    if (!table) return;
    // Anything but 0 turns smoothing on. A table that lacks the setting reads as 0 and turns it
    // off, while an empty handle returns above and changes nothing.
    const int roleQuality = table.Get("runtimeSettings").Or<Table>().Get("roleQuality").Or(0);
    if (Material* material = OwnMaterial()) material->SetKeyword(SmoothKeyword, roleQuality != 0);
}

IAnimState* PaletteFrameVisual::SyncAnimation(std::string_view sAnimName, float speedRate) {
    IAnimState* state = ActorVisualBase::SyncAnimation(sAnimName, speedRate);
    const Clip shared = AnimationCache::Find(*m_sharedClips, sAnimName);
    if (!shared) LogTool::LogWarning("Debug", "Animation({}) not Found.", sAnimName);
    // The weapon is told even if the body has no such clip, since it looks the animation up by
    // itself.
    if (m_weaponVisual) m_weaponVisual->SyncAnimation(LogicRes, sAnimName, CurWeaponId, speedRate);
    if (!m_currentAnimation) return state;

    // Only the data is swapped here; the state of play stays, which is why the clip is reset and
    // started anew afterwards. If the name was not found, the previous data stays and plays from
    // its start.
    if (shared) m_currentAnimation->ResetData(*shared);
    m_currentAnimation->Reset();
    m_currentAnimation->SetSpeed(speedRate);
    m_currentAnimation->Play();
    // Draws the first frame at once, so the old picture does not remain until the next update.
    m_currentAnimation->ApplyToMesh(m_meshFilter.Get(), m_meshRenderer.Get());
    return state;
}

void PaletteFrameVisual::UpdateAnimation(float delta, bool force) {
    // Comes first, so that the weapon also moves when the body has no clip, and has moved before
    // the end callback can run.
    if (m_weaponVisual) m_weaponVisual->UpdateAnimation(delta, force);
    if (!m_currentAnimation) return;
    m_currentAnimation->ManualUpdate(delta, force);
    // The new frame is drawn before the base may report the end, so the callback finds the last
    // picture in place.
    m_currentAnimation->ApplyToMesh(m_meshFilter.Get(), m_meshRenderer.Get());
    ActorVisualBase::UpdateAnimation(delta, force);
}

void PaletteFrameVisual::SetCountTime(float countTime) {
    if (!m_currentAnimation) return;
    // Only the clock is set. The picture follows with the next `UpdateAnimation`.
    m_currentAnimation->SetCountTime(countTime);
    if (m_weaponVisual) m_weaponVisual->SetCountTime(countTime);
}

// `val` has two meanings. With `init` it is an angle in degrees, applied at once from a fresh
// pose, and any running spin stops. Without it, it is the speed of a spin that
// `UpdateRenderPosition` carries out around the centre of the last `init`.
void PaletteFrameVisual::RotateRender(float val, bool init, float centerX, float centerY) {
    mAnimRotate = init ? 0 : val;
    if (!init) return;
    // The facing must be read before the rotation is cleared below. `centerX` counts in the
    // direction the actor faces: 0.5 becomes -0.5 for one that faces left.
    mOffsetCenter = {FacesRight() ? centerX : -centerX, centerY, 0};
    GetTransform().SetLocalRotation(NoRotation);
    GetTransform().SetLocalPosition(Vector3(0));
    // Taken after the pose is cleared, so that an earlier spin does not shift the centre.
    mRotateCenter = GetTransform().Position() + mOffsetCenter;
    Spin(val);
}

void PaletteFrameVisual::UpdateRenderPosition(float delta) {
    // At 90 degrees per unit of time, a delta of 0.5 turns the picture by 45 degrees.
    if (m_currentAnimation && !Approximately(mAnimRotate, 0)) Spin(mAnimRotate * delta);
}

// Compares the world rotation with the two known ones. Any other is logged and counts as left.
bool PaletteFrameVisual::FacesRight() const {
    const Quaternion rotation = GetTransform().Rotation();
    if (IsSameRotation(rotation, GameDefine::Get().LEFT)) return false;
    if (IsSameRotation(rotation, GameDefine::Get().RIGHT)) return true;
    LogTool::LogWarning("Actor", "({}, {}, {}, {})", rotation.x, rotation.y, rotation.z, rotation.w);
    return false;
}

void PaletteFrameVisual::Spin(float degrees) {
    Transform& own = GetTransform();
    // The axis is the picture's own z axis expressed in the world, so the turn stays in the plane
    // of the picture whichever way it faces.
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), own.Rotation() * Vector3(0, 0, 1));
    // Without an offset the picture turns about its own origin, and its position needs no change.
    if (mOffsetCenter != Vector3(0)) {
        // The rotation of a transform leaves its scale out, so a picture that is mirrored in the plane of the screen is
        // seen to turn the other way. It has to go round the centre that way too, or the centre would not stay put.
        const Vector3 scale = own.WorldScale();
        // One negative axis mirrors the picture, but two amount to a half turn: (-1, 1) is
        // mirrored and (-1, -1) is not.
        const bool isMirrored = (scale.x < 0) != (scale.y < 0);
        const Quaternion orbit = isMirrored ? glm::conjugate(turn) : turn;
        // Moves the origin along a circle round the centre. With the centre at (3.5, 0), the
        // origin at (3, 0) and an orbit of 90 degrees about +z, the offset (-0.5, 0) becomes (0,
        // -0.5), and the origin lands at (3.5, -0.5).
        own.SetPosition(mRotateCenter + orbit * (own.Position() - mRotateCenter));
    }
    // The turn is given in world space, so it has to stand to the left of the present rotation.
    own.SetRotation(turn * own.Rotation());
}
