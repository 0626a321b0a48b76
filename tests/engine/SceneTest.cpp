/*
 * Checks the life of scene objects: the order of hooks, activation, destruction from within hooks,
 * parenting, searching, messages and cloning. A Witness component appends each hook it receives to
 * one shared string, and the tests compare that string with the expected sequence. Reading it
 * through Story() also empties it, so an expectation covers just what happened since the previous
 * read. Actions attached to a hook let a test destroy or switch objects while the engine is in the
 * middle of calling them.
 */
#include "engine/scene/Scene.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

/// Writes each of its hooks into `s_story` as "name:hook", and runs the action set for that hook.
class Witness final : public Component {
public:
    static inline std::string s_story;

    // What is registered here can be reached by name: SendMessage() finds "Hear" and "Nudge", and
    // a clone receives the label and the companion. `actions` is left out, so a clone starts
    // without any. The field is published as "friend", a word that C++ reserves and the member
    // therefore cannot use.
    static void Describe(Type<Witness>& type) {
        type.Base<Component>()
            .Field("label", &Witness::label)
            .Field("friend", &Witness::companion)
            .Method("Hear(text)", [](Witness& self, const std::string& text) { self.Note(text); })
            .Method("Nudge()", [](Witness& self) { self.Note("nudge"); });
    }

    std::string label;
    Handle<Witness> companion;
    std::map<std::string, std::function<void()>> actions;

private:
    // The entry is written before the action runs, so hooks set off by the action appear after the
    // one that caused them. An action may destroy this very witness, which is why no member is
    // touched once it has been called.
    void Note(const std::string& hook) {
        s_story += fmt::format("{}{}:{}", s_story.empty() ? "" : " ", label, hook);
        if (actions.contains(hook)) actions[hook]();
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool) override { Note("focus"); }
    void OnQuit() override { Note("quit"); }
    void OnChildrenChanged() override { Note("children"); }
};

ENGINE_REGISTER(Witness);

class SceneGraph : public EngineTest {
protected:
    // Throws away whatever was written before the test body begins.
    void SetUp() override {
        EngineTest::SetUp();
        Story();
    }

    static std::string Story() { return std::exchange(Witness::s_story, {}); }

    // The label is set in the initialiser, which runs before OnCreate(); otherwise the first entry
    // would read ":create" without a name.
    static Witness& AddWitness(SceneObject& object) {
        return object.AddComponent<Witness>([&](Witness& witness) { witness.label = object.Name(); });
    }

    static Witness& NewWitness(const char* name, Transform* parent = nullptr) {
        return AddWitness(SceneObject::Create(name, parent));
    }
};

MATCHER_P(IsNear, expected, "") {
    *result_listener << Value(arg).ToString();
    return glm::distance(arg, expected) < 1e-4f;
}

TEST_F(SceneGraph, HooksRunInTheOrderOfALife) {
    Witness& witness = NewWitness("a");
    EXPECT_EQ(Story(), "a:create a:enable");
    Frames();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(Story(), "a:first a:fixed a:frame a:late");
    // One frame of double length has to catch up with two fixed steps but still gives a single
    // frame and late hook.
    Frames(1, 2 * FrameLength);
    EXPECT_EQ(Story(), "a:fixed a:fixed a:frame a:late");

    Application::SetFocused(false);
    Application::SetPaused(true);
    Frames();
    Application::SetPaused(false);
    witness.SetEnabled(false);
    Frames();
    witness.SetEnabled(true);
    // Neither the frame run while paused nor the one run while disabled leaves an entry, and
    // enabling again does not repeat the creation.
    EXPECT_EQ(Story(), "a:focus a:pause a:resume a:disable a:enable");

    Stop();
    EXPECT_EQ(Story(), "a:quit a:disable a:destroy");
    EXPECT_EQ(ObjectTable::LiveCount(), 0u);
}

TEST_F(SceneGraph, CreationWaitsForTheFirstActivationOfTheWholeChain) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    Witness& child = NewWitness("child", &parent.GetTransform());
    // This object is inactive itself, so activating the parent does not reach it. Never having
    // been created, it gets no destroy hook either.
    NewWitness("never", &parent.GetTransform()).GetSceneObject().SetActive(false);
    EXPECT_TRUE(child.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(child.IsOnActiveObject());
    EXPECT_EQ(Story(), "");

    parent.SetActive(true);
    EXPECT_EQ(Story(), "child:create child:enable");
    parent.DestroyNow();
    EXPECT_EQ(Story(), "child:disable child:destroy");
}

TEST_F(SceneGraph, AHookMayDestroyAnythingOrFailAndTheFrameGoesOn) {
    Witness &first = NewWitness("a"), &second = NewWitness("b"), &third = NewWitness("c"), &fourth = NewWitness("d");
    Frames();
    // The first witness removes the second before its turn in the fixed step, then itself. Its
    // disable hook asks for its own destruction once more, which must not run the hooks twice.
    first.actions["fixed"] = [&] {
        second.GetSceneObject().DestroyNow();
        first.GetSceneObject().DestroyNow();
    };
    first.actions["disable"] = [&] { first.GetSceneObject().DestroyNow(); };
    third.actions["frame"] = [] { throw Error("clumsy"); };
    fourth.DestroyAtEndOfFrame();
    // The handle has to be taken while the object lives; it is used below to show that it stays
    // dead.
    const Handle<Witness> gone = second;
    Story();

    Frames();
    // "b" has no fixed entry, "c" still gets its late hook after throwing, and "d" takes part in
    // the whole frame before it goes.
    EXPECT_EQ(Story(), "a:fixed b:disable b:destroy a:disable a:destroy c:fixed d:fixed c:frame d:frame c:late d:late "
                       "d:disable d:destroy");
    EXPECT_EQ(log.TakeErrors("clumsy"), 1);

    // The new objects take the freed slots.
    for (int i = 0; i < 8; ++i) EXPECT_NE(SceneObject::Create("new").Id(), gone.Id());
    EXPECT_FALSE(gone);
    EXPECT_THROW(gone->Name(), MissingObjectError);
}

TEST_F(SceneGraph, AChildsHookMayDestroyTheParentThatIsBeingCleared) {
    Witness& parent = NewWitness("parent");
    Witness& child = NewWitness("child", &parent.GetTransform());
    // The parent is destroyed while its child's destruction is still under way, so the child must
    // not be destroyed a second time along with it.
    child.actions["destroy"] = [&] { parent.GetSceneObject().DestroyNow(); };
    child.GetSceneObject().DestroyNow();
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_THAT(Story(), testing::EndsWith("child:disable child:destroy parent:disable parent:destroy"));
}

TEST_F(SceneGraph, AParentsHookMayStillSwitchTheChildThatIsGoing) {
    Witness& parent = NewWitness("parent");
    const Handle<SceneObject> child = SceneObject::Create("child", &parent.GetTransform());
    // Attached after the child has joined, so it fires for the leaving alone. The handle must
    // still resolve at that moment, since using a dead one throws.
    parent.actions["children"] = [child] { child->SetActive(false); };
    child->DestroyNow();
    EXPECT_FALSE(child);
}

TEST_F(SceneGraph, AskingForAPlainerTransformKeepsThePresentOne) {
    SceneObject& object = SceneObject::Create("panel");
    RectangleTransform& rectangle = object.AddComponent<RectangleTransform>();
    // A request for the base type is met by the derived component already there, not by a second
    // transform.
    EXPECT_EQ(&object.AddComponent(TypeOf<Transform>()), &rectangle);
}

TEST_F(SceneGraph, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({-2, 2, 2});
    Transform& child = SceneObject::Create("child").GetTransform();
    child.SetLocalPosition({10, 4, 0});

    child.SetParent(&parent);
    EXPECT_THAT(child.Position(), IsNear(Vector3(10, 4, 0)));
    // The world offset (0, 4, 0) turned back by 90 degrees is (4, 0, 0), and divided by the
    // mirrored scale of -2 it gives (-2, 0, 0).
    EXPECT_THAT(child.LocalPosition(), IsNear(Vector3(-2, 0, 0)));
    EXPECT_THAT(child.WorldScale(), IsNear(Vector3(1)));
    EXPECT_THAT(child.ToLocalPoint(child.ToWorldPoint({1, 2, 3})), IsNear(Vector3(1, 2, 3)));

    child.ResetLocalPose();
    parent.SetLocalPosition({20, 0, 0});
    EXPECT_THAT(child.Position(), IsNear(Vector3(20, 0, 0)));
    // With its local pose reset, the child simply takes over the parent's pose and scale.
    EXPECT_THAT(child.WorldScale(), IsNear(Vector3(-2, 2, 2)));
    EXPECT_THAT(FailureOf([&] { parent.SetParent(&child); }), HasSubstr("its own descendant"));

    // Passing false keeps the local pose, so the child jumps from (20, 0, 0) to the origin.
    child.SetParent(nullptr, false);
    EXPECT_THAT(child.Position(), IsNear(Vector3(0)));
}

TEST_F(SceneGraph, ChildrenAreOrderedAndOnlyComingAndGoingCountsAsAChange) {
    Transform& parent = NewWitness("parent").GetTransform();
    Story();
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name, &parent);
    parent.GetChild(2).SetAsFirstSibling();
    // An index past the end means the last place: a b c becomes c a b, then c b a. Neither
    // reordering nor deactivating adds an entry to the story.
    parent.Find("a")->SetSiblingIndex(99);
    parent.Find("b")->GetSceneObject().SetActive(false);
    EXPECT_EQ(Story(), "parent:children parent:children parent:children");

    std::string names;
    for (const Transform* child : parent.Children()) names += child->Name();
    EXPECT_EQ(names, "cba");
    // Destroying the child's transform takes the child out of the list, which counts as a change.
    parent.GetChild(0).DestroyNow();
    EXPECT_EQ(Story(), "parent:children");
}

TEST_F(SceneGraph, SearchesAndMessagesLeaveOutInactiveObjectsUnlessAsked) {
    Witness& top = NewWitness("top");
    Witness& hidden = NewWitness("hidden", &top.GetTransform());
    hidden.GetSceneObject().SetTag("Enemy");
    hidden.GetSceneObject().SetActive(false);
    Story();

    EXPECT_EQ(Scene::Find("top/hidden"), nullptr);
    EXPECT_EQ(Scene::Find("top/hidden", true), &hidden.GetSceneObject());
    EXPECT_EQ(Scene::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(Scene::FindWithTag("Enemy", true), &hidden.GetSceneObject());
    EXPECT_THAT(Scene::FindComponents<Witness>(), ElementsAre(&top));
    EXPECT_THAT(Scene::FindComponents<Witness>(true), ElementsAre(&top, &hidden));
    // The search starts at the hidden object itself, whose own witness is passed over because it
    // is inactive.
    EXPECT_EQ(hidden.GetSceneObject().GetComponentInParent<Witness>(), &top);

    EXPECT_TRUE(top.GetSceneObject().SendMessage("Hear", "hello"));
    // Nudge() takes no parameter, so the surplus argument is dropped and the call still succeeds.
    EXPECT_TRUE(top.GetSceneObject().SendMessage("Nudge", "ignored"));
    EXPECT_FALSE(top.GetSceneObject().SendMessage("Unknown"));
    EXPECT_FALSE(hidden.GetSceneObject().SendMessage("Nudge"));
    EXPECT_EQ(Story(), "top:hello top:nudge");
}

TEST_F(SceneGraph, AClonesReferencesPointIntoTheCloneAndItsRunTimeStateIsFresh) {
    Witness& outside = NewWitness("outside");
    Witness& top = NewWitness("top");
    Witness& inner = NewWitness("inner", &top.GetTransform());
    top.companion = inner;
    inner.companion = outside;
    top.actions["never"] = [] {};
    Story();

    SceneObject& clone = top.GetSceneObject().Clone();
    // The labels are still the plain names because they are copied as fields; only the object's
    // name gets the suffix.
    EXPECT_EQ(Story(), "top:create top:enable inner:create inner:enable");
    EXPECT_EQ(clone.Name(), "top(Clone)");
    const auto twins = clone.GetComponentsInChildren<Witness>();
    ASSERT_EQ(twins.size(), 2u);
    // A reference to something inside the cloned tree moves to its twin, while one that leads
    // outside stays as it was.
    EXPECT_EQ(twins[0]->companion.Get(), twins[1]);
    EXPECT_EQ(twins[1]->companion.Get(), &outside);
    EXPECT_TRUE(twins[0]->actions.empty());
}

} // namespace
} // namespace Test
