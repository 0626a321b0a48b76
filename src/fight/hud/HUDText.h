#pragma once

#include "core/time/FrameOrders.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Transform.h"

namespace Engine {
class Camera;
class Image;
class RectangleTransform;
} // namespace Engine

/// The numbers that float up from an actor. Each rises, fades and grows along three curves of its age by the engine's
/// clock, and is used again once the longest of those has ended.
///
/// A number is a copy of a template that has the children "MissImage", "KillImage" and "NumRoot", the last with an
/// image for each character.
class HUDText final : public Engine::Component {
public:
    struct Entry {
        Engine::Handle<Engine::Transform> root;

        /// Where it hangs while it is idle, or follows the actor.
        Engine::Handle<Engine::Transform> baseParent;
        Engine::Handle<Engine::Transform> numRoot;
        Engine::Handle<Engine::Transform> missImage;
        Engine::Handle<Engine::Transform> killImage;
        std::vector<Engine::Handle<Engine::Transform>> numList;
        std::vector<Engine::Handle<Engine::Image>> images;

        /// When it was shown; the rest is as given to `Add`.
        double time = 0;
        Engine::Vector3 beginPos{};
        Engine::Vector3 offPos{};
        int dir = 0;
        bool crit = false;
        bool world = false;
        bool jump = false;

        static void Describe(Engine::Type<Entry>& type);
    };

    /// Takes `trans` as the template, and makes that many idle copies beside it.
    void Init(int maxCount, Engine::SceneObject& trans);

    /// Shows a number in the sprites "FightNumber[Critr][kind]_<character>". `strType` chooses the kind, or with
    /// "Dodge" and "Kill" a picture in place of the number; the hidden "NumRoot" then spells a 0.
    ///
    /// With `world` it rises from `pos` and drifts against `dir`; without, it follows the actor, as the kinds "Fire",
    /// "Poison" and "AddHp" always do. With `jump` it is never lower than a newer one. Nothing is shown while the
    /// component is disabled or hidden.
    void Add(Engine::Vector3 pos, int dir, int num, bool crit, std::string_view strType, Engine::Vector3 off,
             bool world, bool jump);

    /// An entry that is on screen from now on; none without a template.
    std::shared_ptr<Entry> Acquire();
    void Recycle(std::shared_ptr<Entry> entry);

    bool isVisible() const { return !mInused.empty(); }

    static void Describe(Engine::Type<HUDText>& type);

private:
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    int FrameOrder() const override { return VEXA::FrameOrders::AfterCamera; }

    std::shared_ptr<Entry> MakeEntry() const;
    void FindTargetWindow();
    void PinToWorld(Entry& entry, Engine::Vector3 pos);
    void Spell(const Entry& entry, std::string_view text, std::string_view kind);
    void Animate(const Entry& entry, float age, float rise);

    Engine::Curve m_offsetCurve{{{0, 0}, {3, 40}}};
    Engine::Curve m_alphaCurve{{{1, 1}, {3, 0}}};
    Engine::Curve m_scaleCurve{{{0, 0}, {0.25f, 1}}};
    float mBaseScale = 1;

    /// Oldest first.
    std::vector<std::shared_ptr<Entry>> mInused;
    std::vector<std::shared_ptr<Entry>> mUnused;

    Engine::Handle<Engine::SceneObject> mPrefab;
    Engine::Handle<Engine::RectangleTransform> mTargetWindowTransform;
    Engine::Handle<Engine::Camera> mCamera;

    /// Where the names of sprites are put together.
    std::string num_str;
};
