/*
 * Checks that trigger volumes report entries and exits to both sides, and that shapes overlap by
 * their real outlines. Objects built by Make carry a Witness that turns each callback into a line
 * of text. The fixture gathers these lines in news, and a test moves or destroys objects and then
 * compares what NextNews hands over. The shape cases call the overlap check directly, without a
 * scene.
 */
#include "engine/scene/volumes/Volume.h"

#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Witness final : public Component, public TriggerListener {
public:
    std::function<void(std::string)> tell;

private:
    void OnTriggerEnter(Volume& other) override { tell(Name() + " meets " + other.Name()); }
    void OnTriggerExit(Volume& other) override { tell(Name() + " loses " + other.Name()); }
};

class Volumes : public EngineTest {
protected:
    template <class Kind>
    Kind& Make(std::string name, float x, bool isTrigger) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition({x, 0, 0});
        // The line is stored before react runs, so news keeps the event even when react destroys
        // an object that took part in it.
        object.AddComponent<Witness>().tell = [this](std::string line) {
            news.push_back(line);
            if (react) react();
        };
        return object.AddComponent<Kind>([&](Kind& volume) { volume.isTrigger = isTrigger; });
    }

    std::vector<std::string> NextNews() {
        Frames(2);
        return std::exchange(news, {});
    }

    std::vector<std::string> news;
    std::function<void()> react;
};

TEST_F(Volumes, BothSidesHearOnceOfEachEntryAndExit) {
    Make<BoxVolume>("Cave", 0, true).GetTransform().SetLocalScale({4, 1, 1});
    Make<SphereVolume>("Pond", 2, true).radius = 1;
    Volume& hero = Make<SphereVolume>("Hero", -3, false);
    Make<SphereVolume>("Pet", -3, false);
    EXPECT_THAT(NextNews(), IsEmpty());

    hero.GetTransform().SetPosition({-2.4f, 0, 0});
    EXPECT_THAT(NextNews(), ElementsAre("Cave meets Hero", "Hero meets Cave"));
    EXPECT_EQ(AllocationsOf([&] { Frames(3); }), 0u);

    // Pond spans x from 1 to 3, so a hero centred at 3 is in it. Entries are expected ahead of
    // exits, and the trigger's side ahead of the visitor's.
    hero.GetTransform().SetPosition({3, 0, 0});
    EXPECT_THAT(NextNews(), ElementsAre("Pond meets Hero", "Hero meets Pond", "Cave loses Hero", "Hero loses Cave"));

    hero.GetSceneObject().DestroyNow();
    EXPECT_THAT(NextNews(), ElementsAre("Pond loses Hero"));
}

TEST_F(Volumes, AListenerMayDestroyWhatEnters) {
    Make<BoxVolume>("Trap", 0, true);
    Make<BoxVolume>("Pit", 0, true);
    SceneObject& hero = Make<BoxVolume>("Hero", 0, false).GetSceneObject();
    // Runs inside Trap's enter callback: Hero is gone before it or Pit can tell of a meeting, yet
    // Trap still gets the matching exit.
    react = [&] { hero.DestroyNow(); };
    EXPECT_THAT(NextNews(), ElementsAre("Trap meets Hero", "Trap loses Hero"));
}

TEST(VolumeShapes, OverlapByTheirTrueOutline) {
    // Edges are 2 long, so a face lies at 1 and a turned edge at about 1.414. The sphere at (1.8,
    // 1.8) is 0.8 * 1.414 = 1.13 from the corner, beyond its radius of 1. Crossed edges meet up to
    // 2.828, which lies between 2.8 and 2.9.
    const auto cube = [](Vector3 center, Vector3 turn) { return VolumeShape::Box(center, FromEuler(turn), {2, 2, 2}); };
    const struct {
        const char* what;
        VolumeShape a, b;
        bool overlaps;
    } cases[] = {
        {"sphere at a face", cube({}, {}), VolumeShape::Sphere({1.9f, 0, 0}, 1), true},
        {"sphere off a corner", cube({}, {}), VolumeShape::Sphere({1.8f, 1.8f, 0}, 1), false},
        {"turned corner in a face", cube({}, {}), cube({2.4f, 0, 0}, {0, 0, 45}), true},
        {"turned face off a corner", cube({}, {}), cube({1.8f, 1.8f, 0}, {0, 0, 45}), false},
        {"crossed edges touch", cube({}, {0, 45, 0}), cube({2.8f, 0, 0}, {0, 0, 45}), true},
        {"crossed edges miss", cube({}, {0, 45, 0}), cube({2.9f, 0, 0}, {0, 0, 45}), false},
    };
    for (const auto& [what, a, b, overlaps] : cases) {
        EXPECT_EQ(a.Overlaps(b), overlaps) << what;
        EXPECT_EQ(b.Overlaps(a), overlaps) << what;
    }
}

} // namespace
} // namespace Test
