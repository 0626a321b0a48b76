/*
 * Exercises the containers behind the pools and events on the bare engine, and then the pool of
 * scene objects in a booted client. The first group checks reuse without allocation, ordering, and
 * changes made to an event while it runs. The second follows objects from a template through
 * release and reuse until a scene change ends them.
 */
#include "core/pools/Heap.h"
#include "core/pools/ListPool.h"
#include "core/pools/SceneObjectPool.h"
#include "core/pools/WeakEvent.h"
#include "core/util/Extensions.h"
#include "engine/base/Error.h"
#include "support/ClientTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Utility;
using testing::ElementsAre;
using VEXA::SceneObjectPool;

class Containers : public EngineTest {};

TEST_F(Containers, APoolReusesItsElementsAndNoticesARepeatedRelease) {
    // The callback runs on every Get, so an element's value counts how often it was handed out.
    ObjectPool<int> pool([](int& uses) { ++uses; });
    int& element = pool.Get();
    pool.Release(element);
    pool.Release(element);
    EXPECT_EQ(log.TakeErrors("|Internal]\nTrying to destroy object that is already released to pool."), 1);
    // The repeated release is logged and not stored. Stored twice, the same element would go to
    // two users.
    EXPECT_EQ(pool.countInactive(), 1);
    // The reused element is on its second use and reads 2; the pool is then empty, so the next Get
    // makes a new one that reads 1.
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.countActive(), 2);

    const auto use = [] {
        const auto list = ListPool<int>::Borrow();
        EXPECT_TRUE(list->empty());
        list->assign(100, 1);
    };
    // The first use pays for the list's memory. The second gets the same list back, emptied but
    // with its capacity, and allocates nothing.
    use();
    EXPECT_EQ(AllocationsOf(use), 0);
}

TEST_F(Containers, AHeapGrowsFromNothingAndGivesTheSmallestFirst) {
    // Capacities of 0 and 1 force both heaps to grow. The reversed comparison puts the largest
    // number first.
    Heap<int> rising(0), falling(1, [](int a, int b) { return b - a; });
    for (const int number : {5, 3, 8, 3}) rising.Push(number), falling.Push(number);
    EXPECT_EQ(falling.Peek(), 8);
    // A braced list is evaluated from left to right, so the pops happen in the order written.
    EXPECT_THAT((std::vector{rising.Pop(), rising.Pop(), rising.Pop(), rising.Pop()}), ElementsAre(3, 3, 5, 8));
    EXPECT_THROW(rising.Pop(), std::out_of_range);
}

TEST_F(Containers, AWeakEventChangesFromItsNextInvocationAndDropsWhatNobodyHolds) {
    using Handler = Callable<void(int)>;
    // The event does not keep its handlers alive; the local variables do.
    WeakEvent<Handler> event;
    std::string calls;
    Handler removed = [&](int n) { calls += fmt::format("removed{} ", n); };
    Handler added = [&](int n) { calls += fmt::format("added{} ", n); };
    Handler changing = [&](int) {
        // Changes made during an invocation count from the next one: "removed" still runs in the
        // first, and "added" starts in the second. The error does not stop the handlers that
        // follow.
        event -= removed;
        event += added;
        throw Error("on purpose");
    };
    event += changing;
    event += removed;

    event.Invoke(1);
    EXPECT_EQ(log.TakeErrors("|WeakEvent]\nEngine.Error: on purpose"), 1);
    // Clearing the variable drops the handler's only holder, and the event forgets it without an
    // explicit removal.
    changing = nullptr;
    event.Invoke(2);
    added = nullptr;
    event.Invoke(3);
    EXPECT_EQ(calls, "removed1 added2 ");
    EXPECT_FALSE(event);
}

class ScenePool : public ClientTest {
protected:
    void SetUp() override {
        AddTemplate("Coin", R"({"name": "Coin"})");
        Boot();
    }
};

TEST_F(ScenePool, ClearedChildrenComeBackUntilTheSceneChanges) {
    const auto pool = SceneObjectPool::Instance();
    SceneObject& parent = SceneObject::Create("Parent");
    const Handle<SceneObject> coin = Extensions::AddPoolChild(parent, "Coin", "First");
    // A plain child is a copy that the pool does not know, which decides its fate when the
    // children are cleared.
    const Handle<SceneObject> plain = Extensions::AddChild(parent, *coin);
    const Handle<SceneObject> copy = Extensions::AddPoolChild(parent, *coin);
    EXPECT_EQ(copy->Name(), "First");
    EXPECT_EQ(Extensions::AddPoolChild(parent, "Missing"), nullptr);

    // The pooled children move to the pool's "Cache" object, while the plain one is destroyed by
    // the next frame.
    Extensions::ClearChildren(parent, false);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_EQ(coin->GetTransform().Parent()->Name(), "Cache");
    Frames();
    EXPECT_FALSE(plain);
    // Objects are kept by what they were made from: the copy was made from coin, and coin from the
    // template.
    EXPECT_EQ(pool->Get(*coin), copy.Get());
    EXPECT_EQ(pool->Get("Coin"), coin.Get());

    pool->Release(copy.Get());
    ChangeScene("ScenePatch");
    EXPECT_FALSE(copy);
    EXPECT_FALSE(pool->IsFromPool(coin.Get()));
}

TEST_F(ScenePool, ScriptsMayDestroyWhatIsPooled) {
    // The second argument is called with the object and here destroys it in the middle of Release
    // or Get. The pool must then neither keep it nor hand it out: IsFromPool is false and Get
    // gives nil. A later release of the dead object has to pass without an error.
    RunLua(R"(
        local pool = Host.VEXA.SceneObjectPool.Instance
        local coin = pool:Get("Coin")
        pool:Release(coin, coin.DestroyNow)
        pool:Release(coin)
        assert(not pool:IsFromPool(coin))
        assert(pool:Get("Coin", coin.DestroyNow) == nil)

        local template = Host.VEXA.Asset.AssetManager.Instance:LoadAsset("Coin")
        local child = Host.VEXA.Utility.Extensions.AddPoolChild(Host.Engine.SceneObject(), template)
        assert(pool:IsFromPool(child) and child.name == "Coin"))");
}

} // namespace
} // namespace Test
