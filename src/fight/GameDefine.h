#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

#include <map>
#include <tuple>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace VEXA::Proto {
class EffectObjectData;
}

/// The effects of buffs by their id, owner and kind, for the scripts to fill.
class BuffEffectDataMap {
public:
    using Data = std::shared_ptr<VEXA::Proto::EffectObjectData>;

    Data Get(int id, int owner, int kind) const;
    void Set(int id, int owner, int kind, Data data) { m_entries[{id, owner, kind}] = std::move(data); }
    void Clear() { m_entries.clear(); }

    static void Describe(Engine::Type<BuffEffectDataMap>& type);

private:
    std::map<std::tuple<int, int, int>, Data> m_entries;
};

/// The fight's constants, settings and a few sums, mostly for the scripts. They see the settings as statics of the
/// class and may change them; the client reads them from `Get()`.
class GameDefine final : public Engine::Service {
public:
    static constexpr float MAX_DELTA_TIME = 0.1f;
    static constexpr float LOGIC_DELTA_TIME = 0.033333f;
    static constexpr int MAX_PALETTE_NUM = 24;
    static constexpr int MAX_HOOK_NUM = 6;
    static constexpr float SHADOW_HEIGHT = 0.05f;
    static constexpr float SKIN_WIDTH = 0.02f;
    static constexpr float CAMERA_ROTATE = 7.5f;
    static constexpr float EFFECT_OFF_Z = 0.15f;
    static constexpr float EFFECT_OFF_Y = 0;
    static constexpr float EFFECT_CAM_DIS = 10;
    static constexpr float GRAVITY = -13;
    static constexpr float FRICTION_X = 20;
    static constexpr int MAX_AUDIO_PER_ACTION = 32;
    static constexpr float MAX_Y = 15;
    static constexpr float BULLET_SCALE_Z = 4;
    static constexpr float INJURED_SCALE_Z = 1;
    static constexpr float ACTOR_DEAD_TIME = 0.3f;
    static constexpr int MAX_ADDROLE_NUM = 200;
    static constexpr int MONSTER_INDEX = 1000;
    static constexpr int OBJECT_INDEX = 1000000;
    static constexpr int EDIT_SCALE = 1000;

    static GameDefine& Get() { return Engine::Services::Use<GameDefine>(); }

    /// None when there is no such entry.
    static BuffEffectDataMap::Data GetBuffEffectData(int id, int owner, int kind);

    static Engine::Quaternion GetQuaternion(int dir) { return dir < 0 ? Get().LEFT : Get().RIGHT; }
    static Engine::Vector3 GetBornPoint(Engine::Vector3 pos) { return pos; }

    /// `anchor` is in pixels of the actors' art.
    static Engine::Vector3 GetAnchorPoint(float anchor, float scale);
    static float GetShadowAnchorPoint(float anchor, float scale);

    /// The depth of a box that reaches from `width.x` to `width.y` hundredths; their middle becomes the centre's z.
    /// Without a range the depth is `z`, as it is, after a warning, for one that runs backwards.
    static float GetColliderWidth(float z, Engine::Vector2 width, Engine::Vector3& localCenter);

    /// Makes the camera orthographic and tilts it down. It then sees as much as one of that `fov` would from `offset`.
    static void ConfigPlayerCamera(Engine::Camera& camera, Engine::Vector3 offset, float fov);

    /// A copy of the resource "HelpBox" at the origin. Throws when there is none.
    static Engine::Transform& CreateHelpBox();

    static void Describe(Engine::Type<GameDefine>& type);

    bool g_ShowFightProcess = true;
    bool g_FrameUpdate = true;
    bool g_EnableFog = false;
    int g_LoadEffectType = 2;
    int g_HoldRoleCount = 0;
    float MIN_ATTACK_DIS = 2.5f;
    int MAX_ACTOR_NUM = 20;
    int MAX_ROUND_ACTOR_NUM = 6;
    bool AUTO_MOVE_CMD = true;
    Engine::Vector3 ASSIST_POS{100, 0, 0};
    Engine::Quaternion LEFT = Engine::FromEuler({0, 180, 0});
    Engine::Quaternion RIGHT = Engine::NoRotation;
    Engine::Quaternion SHADOW_LEFT = Engine::FromEuler({-90, 180, 0});
    Engine::Quaternion SHADOW_RIGHT = Engine::FromEuler({90, 180, 0});
    Engine::Color SHADOW_COLOR{0, 0, 0, 0.35f};
    Engine::Color COLOR32_CLEAR{0, 0, 0, 0};
    Engine::Vector3 g_UIBasePos{0, -500, 0};
    Engine::Vector3 g_UIOutPos{0, -10000, 0};
    Engine::Vector3 g_InfinitePos{0, -20000, 0};
    Engine::Vector4 g_StageRect{-25, 25, -10, 10};
    Engine::Vector2 g_CameraRange{-25, 25};
    float g_CameraFov = 60;
    Engine::Vector3 g_CameraOff{0, 3, -10};
    Engine::Color g_WhiteColor2D{8, 8, 8, 8};
    Engine::Color g_HighLightColor2D{0.2f, 0.2f, 0.2f, 1};
    Engine::Color g_NormalColor2D{0, 0, 0, 0};
    Engine::Color g_FireColor2D{2, 1, 1, 1};
    Engine::Color g_PoisonColor2D{1, 2, 1, 1};
    Engine::Color g_HighLightColor3D{1, 1, 1, 1};
    Engine::Color g_NormalColor3D{0.6f, 0.6f, 0.6f, 1};
    Engine::Color g_FireColor3D{0.9f, 0.4f, 0.4f, 1};
    Engine::Color g_PoisonColor3D{0.4f, 0.9f, 0.4f, 1};
    bool FACT = false;
    std::shared_ptr<BuffEffectDataMap> g_BuffEffectData = std::make_shared<BuffEffectDataMap>();
};
