/*
 * Gives the scripts the fight's constants and settings, and does the small sums behind anchors,
 * hit boxes and the player's camera. Describe registers constants by their address and settings
 * through accessors that go to the instance from Get(), so C++ and scripts work on the same
 * values. The sums turn pixels, hundredths and degrees into units and depend on no changeable
 * setting, while GetBuffEffectData looks into whichever map g_BuffEffectData holds at that moment.
 */
#include "fight/GameDefine.h"

#include "content/assets/AssetManager.h"
#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/actor_logic_data_proto.pb.h"

using namespace Engine;

namespace {

// An anchor of 115 pixels at scale 2 gives 115 * 2 / 230 = 1 unit.
constexpr float ArtPixelsPerUnit = 230;
constexpr float HundredthsPerUnit = 100;

// These are compile-time constants, so they are registered without a setter, unlike the settings
// below.
void DescribeConstants(Type<GameDefine>& type) {
    type.StaticProperty("MAX_DELTA_TIME", &GameDefine::MAX_DELTA_TIME)
        .StaticProperty("LOGIC_DELTA_TIME", &GameDefine::LOGIC_DELTA_TIME)
        .StaticProperty("MAX_PALETTE_NUM", &GameDefine::MAX_PALETTE_NUM)
        .StaticProperty("MAX_HOOK_NUM", &GameDefine::MAX_HOOK_NUM)
        .StaticProperty("SHADOW_HEIGHT", &GameDefine::SHADOW_HEIGHT)
        .StaticProperty("SKIN_WIDTH", &GameDefine::SKIN_WIDTH)
        .StaticProperty("CAMERA_ROTATE", &GameDefine::CAMERA_ROTATE)
        .StaticProperty("EFFECT_OFF_Z", &GameDefine::EFFECT_OFF_Z)
        .StaticProperty("EFFECT_OFF_Y", &GameDefine::EFFECT_OFF_Y)
        .StaticProperty("EFFECT_CAM_DIS", &GameDefine::EFFECT_CAM_DIS)
        .StaticProperty("GRAVITY", &GameDefine::GRAVITY)
        .StaticProperty("FRICTION_X", &GameDefine::FRICTION_X)
        .StaticProperty("MAX_AUDIO_PER_ACTION", &GameDefine::MAX_AUDIO_PER_ACTION)
        .StaticProperty("MAX_Y", &GameDefine::MAX_Y)
        .StaticProperty("BULLET_SCALE_Z", &GameDefine::BULLET_SCALE_Z)
        .StaticProperty("INJURED_SCALE_Z", &GameDefine::INJURED_SCALE_Z)
        .StaticProperty("ACTOR_DEAD_TIME", &GameDefine::ACTOR_DEAD_TIME)
        .StaticProperty("MAX_ADDROLE_NUM", &GameDefine::MAX_ADDROLE_NUM)
        .StaticProperty("MONSTER_INDEX", &GameDefine::MONSTER_INDEX)
        .StaticProperty("OBJECT_INDEX", &GameDefine::OBJECT_INDEX)
        .StaticProperty("EDIT_SCALE", &GameDefine::EDIT_SCALE);
}

// Setting is a pointer to a member and a template argument, so the two lambdas need no capture.
// Both call Get() on each access instead of keeping a reference to the instance. Held drops the
// reference that decltype yields; otherwise `const Held&` would collapse to a plain, non-const
// reference.
template <auto Setting>
void DescribeSetting(Type<GameDefine>& type, std::string_view name) {
    using Held = std::remove_reference_t<decltype(GameDefine::Get().*Setting)>;
    type.StaticProperty(
        name, [] { return GameDefine::Get().*Setting; }, [](const Held& value) { GameDefine::Get().*Setting = value; });
}

// A member of GameDefine reaches the scripts only through an entry here. The text is the name that
// scripts use, so renaming the member alone leaves them unaffected.
void DescribeSettings(Type<GameDefine>& type) {
    DescribeSetting<&GameDefine::g_ShowFightProcess>(type, "g_ShowFightProcess");
    DescribeSetting<&GameDefine::g_FrameUpdate>(type, "g_FrameUpdate");
    DescribeSetting<&GameDefine::g_EnableFog>(type, "g_EnableFog");
    DescribeSetting<&GameDefine::g_LoadEffectType>(type, "g_LoadEffectType");
    DescribeSetting<&GameDefine::g_HoldRoleCount>(type, "g_HoldRoleCount");
    DescribeSetting<&GameDefine::MIN_ATTACK_DIS>(type, "MIN_ATTACK_DIS");
    DescribeSetting<&GameDefine::MAX_ACTOR_NUM>(type, "MAX_ACTOR_NUM");
    DescribeSetting<&GameDefine::MAX_ROUND_ACTOR_NUM>(type, "MAX_ROUND_ACTOR_NUM");
    DescribeSetting<&GameDefine::AUTO_MOVE_CMD>(type, "AUTO_MOVE_CMD");
    DescribeSetting<&GameDefine::ASSIST_POS>(type, "ASSIST_POS");
    DescribeSetting<&GameDefine::LEFT>(type, "LEFT");
    DescribeSetting<&GameDefine::RIGHT>(type, "RIGHT");
    DescribeSetting<&GameDefine::SHADOW_LEFT>(type, "SHADOW_LEFT");
    DescribeSetting<&GameDefine::SHADOW_RIGHT>(type, "SHADOW_RIGHT");
    DescribeSetting<&GameDefine::SHADOW_COLOR>(type, "SHADOW_COLOR");
    DescribeSetting<&GameDefine::COLOR32_CLEAR>(type, "COLOR32_CLEAR");
    DescribeSetting<&GameDefine::g_UIBasePos>(type, "g_UIBasePos");
    DescribeSetting<&GameDefine::g_UIOutPos>(type, "g_UIOutPos");
    DescribeSetting<&GameDefine::g_InfinitePos>(type, "g_InfinitePos");
    DescribeSetting<&GameDefine::g_StageRect>(type, "g_StageRect");
    DescribeSetting<&GameDefine::g_CameraRange>(type, "g_CameraRange");
    DescribeSetting<&GameDefine::g_CameraFov>(type, "g_CameraFov");
    DescribeSetting<&GameDefine::g_CameraOff>(type, "g_CameraOff");
    DescribeSetting<&GameDefine::g_WhiteColor2D>(type, "g_WhiteColor2D");
    DescribeSetting<&GameDefine::g_HighLightColor2D>(type, "g_HighLightColor2D");
    DescribeSetting<&GameDefine::g_NormalColor2D>(type, "g_NormalColor2D");
    DescribeSetting<&GameDefine::g_FireColor2D>(type, "g_FireColor2D");
    DescribeSetting<&GameDefine::g_PoisonColor2D>(type, "g_PoisonColor2D");
    DescribeSetting<&GameDefine::g_HighLightColor3D>(type, "g_HighLightColor3D");
    DescribeSetting<&GameDefine::g_NormalColor3D>(type, "g_NormalColor3D");
    DescribeSetting<&GameDefine::g_FireColor3D>(type, "g_FireColor3D");
    DescribeSetting<&GameDefine::g_PoisonColor3D>(type, "g_PoisonColor3D");
    DescribeSetting<&GameDefine::FACT>(type, "FACT");
    DescribeSetting<&GameDefine::g_BuffEffectData>(type, "g_BuffEffectData");
}

} // namespace

ENGINE_REGISTER(BuffEffectDataMap);
ENGINE_REGISTER(GameDefine);

void BuffEffectDataMap::Describe(Type<BuffEffectDataMap>& type) {
    // With this constructor a script can build a map of its own and assign it to g_BuffEffectData.
    type.Constructor<>("()")
        .Method("Get(id, owner, kind)", &BuffEffectDataMap::Get)
        .Method("Set(id, owner, kind, data)", &BuffEffectDataMap::Set)
        .Method("Clear()", &BuffEffectDataMap::Clear);
}

BuffEffectDataMap::Data BuffEffectDataMap::Get(int id, int owner, int kind) const {
    // A lookup with find adds no entry for a missing key. The caller cannot tell a missing entry
    // from one stored with null data, as both give null.
    const auto found = m_entries.find({id, owner, kind});
    return found == m_entries.end() ? nullptr : found->second;
}

void GameDefine::Describe(Type<GameDefine>& type) {
    DescribeConstants(type);
    DescribeSettings(type);
    type.Static("GetBuffEffectData(id, owner, kind)", &GameDefine::GetBuffEffectData)
        .Static("GetQuaternion(dir)", &GameDefine::GetQuaternion)
        .Static("GetBornPoint(pos)", &GameDefine::GetBornPoint)
        .Static("GetAnchorPoint(anchor, scale)", &GameDefine::GetAnchorPoint)
        .Static("GetShadowAnchorPoint(anchor, scale)", &GameDefine::GetShadowAnchorPoint)
        .Static("GetColliderWidth(z, width, localCenter, newCenter)",
                [](float z, Vector2 width, Vector3 localCenter, Vector3& newCenter) {
                    // The assignment happens while the argument is evaluated and yields newCenter
                    // itself, so the function works on the copy. The script's localCenter stays as
                    // it was, and newCenter equals it whenever no range applies.
                    return GetColliderWidth(z, width, newCenter = localCenter);
                })
        .Static("ConfigPlayerCamera(camera, offset, fov)", &GameDefine::ConfigPlayerCamera)
        .Static("CreateHelpBox()", &GameDefine::CreateHelpBox);
}

BuffEffectDataMap::Data GameDefine::GetBuffEffectData(int id, int owner, int kind) {
    // The map is itself a setting that can be replaced, so the pointer may be null; the result is
    // then the same as for a missing entry.
    const auto& map = Get().g_BuffEffectData;
    return map ? map->Get(id, owner, kind) : nullptr;
}

Vector3 GameDefine::GetAnchorPoint(float anchor, float scale) {
    // The sign is turned, so a positive anchor moves the point down: 460 pixels at scale 1 give a
    // y of -2.
    return {0, -GetShadowAnchorPoint(anchor, scale), 0};
}

float GameDefine::GetShadowAnchorPoint(float anchor, float scale) {
    return anchor * scale / ArtPixelsPerUnit;
}

float GameDefine::GetColliderWidth(float z, Vector2 width, Vector3& localCenter) {
    // Only the exact pair (0, 0) means that no range was given; it returns before the warning and
    // leaves the centre alone.
    if (width == Vector2(0)) return z;
    const float depth = (width.y - width.x) / HundredthsPerUnit;
    // Equal ends other than zero, such as (30, 30), land here too, because their depth is 0. The
    // centre is still untouched at this point.
    if (depth <= 0) {
        VEXA::Debug::LogTool::LogWarning("Global", "({}, {}) hitBox的C值不对", width.x, width.y);
        return z;
    }
    // For (20, 80) the depth is 60 / 100 = 0.6 and the centre's z is 100 * 0.5 / 100 = 0.5,
    // replacing the z that was passed in. The centre's x and y are kept.
    localCenter.z = (width.y + width.x) * 0.5f / HundredthsPerUnit;
    return depth;
}

void GameDefine::ConfigPlayerCamera(Camera& camera, Vector3 offset, float fov) {
    // The offset's z is negative for a camera in front of the origin, as in g_CameraOff, but the
    // sums below need a length.
    const float distance = std::abs(offset.z);
    // Raises the camera by what its tilted line of sight loses over that distance, so that the
    // view still passes through height offset.y at z = 0. With a distance of 10 and a tilt of 7.5
    // degrees this is about 1.32.
    const float lift = distance * std::tan(glm::radians(CAMERA_ROTATE));
    camera.orthographic = true;
    // Half the height that a perspective camera with this fov, in degrees, would cover at that
    // distance: 10 * tan(30°), about 5.77, for a fov of 60.
    camera.orthographicSize = distance * std::tan(glm::radians(fov / 2));
    // The offset's x is not used; the camera stays centred on its parent's x.
    camera.GetTransform().SetLocalPosition({0, offset.y + lift, offset.z});
    camera.GetTransform().SetLocalEulerAngles({CAMERA_ROTATE, 0, 0});
}

Transform& GameDefine::CreateHelpBox() {
    return VEXA::Asset::AssetManager::Instance()->LoadResource("HelpBox", Vector3(0), NoRotation).GetTransform();
}
