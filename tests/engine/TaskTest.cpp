/*
 * Checks coroutine tasks and what they wait on: task sources, frames, the thread pool and a
 * semaphore. A task starts running when it is called and goes on even if its result is dropped, so
 * many tests start several and then complete, destroy or release what they wait for. Await()
 * drives the engine until a task has ended, while sources and semaphores resume their waiters
 * directly.
 */
#include "engine/base/async/Cancellation.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/async/Semaphore.h"
#include "engine/base/async/ThreadPool.h"
#include "engine/scene/Component.h"
#include "support/EngineTest.h"

#include <thread>

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;

using Tasks = EngineTest;

// `to` is held by reference across the wait, so the vector must outlive the coroutine.
Task<> Append(Task<int> task, std::vector<int>& to, int offset) {
    const int result = co_await task;
    to.push_back(result + offset);
}

TEST_F(Tasks, WaitersResumeInlineInOrderAndAFinishedTaskDoesNotSuspend) {
    const TaskSource<int> source;
    std::vector<int> seen;
    Append(source.GetTask(), seen, 1);
    Append(source.GetTask(), seen, 2);
    source.Complete(10);
    // A second completion is ignored: the third waiter still gets 10 and adds 3.
    source.Complete(20);
    EXPECT_TRUE(Append(source.GetTask(), seen, 3).IsDone());
    EXPECT_THAT(seen, ElementsAre(11, 12, 13));
}

TEST_F(Tasks, OnlyAFailureThatNobodyObservedIsLogged) {
    // The lambda captures nothing; a coroutine would not keep captures alive, only its parameters.
    const auto fail = [](const char* message) -> Task<> {
        co_await MainThread::NextFrame();
        throw Error(message);
    };
    fail("dropped");
    // WhenAll() passes on the first failure, which counts as observed. The second reaches nobody
    // and is logged, like the dropped one.
    EXPECT_EQ(FailureOf([&] { Await(WhenAll({Task<>(), fail("first"), fail("second")}), FrameBudget()); }), "first");
    EXPECT_EQ(log.TakeErrors("dropped"), 1);
    EXPECT_EQ(log.TakeErrors("second"), 1);
}

TEST_F(Tasks, AWaitThatCanNeverEndUnwindsItsWaiters) {
    const auto held = std::make_shared<int>();
    const auto wait = [](Task<> task, std::shared_ptr<int>) -> Task<> { co_await task; };
    std::optional<TaskSource<>> source(std::in_place);
    wait(wait(source->GetTask(), held), held);
    // One reference here and one in each of the two suspended coroutines. Destroying the source
    // unwinds both, which brings the count back to 1.
    EXPECT_EQ(held.use_count(), 3);
    source.reset();
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Tasks, ASuspendedMemberKeepsTheMemoryOfItsDestroyedObject) {
    struct Sleeper : Component {
        // Uses the component after the wait, when it may have been destroyed, so its memory must
        // last as long as this call is suspended.
        Task<bool> Sleep(Task<> until) {
            co_await until;
            co_return IsAlive();
        }
        std::shared_ptr<int> memory = std::make_shared<int>();
    };
    Sleeper& sleeper = SceneObject::Create("Sleeper").AddComponent<Sleeper>();
    const std::weak_ptr<int> memory = sleeper.memory;
    const TaskSource<> alarm;
    const Task<bool> wasAlive = sleeper.Sleep(alarm.GetTask());
    sleeper.DestroyNow();
    Frames(2);
    EXPECT_FALSE(memory.expired());

    alarm.Complete();
    Frames();
    EXPECT_FALSE(wasAlive.Result());
    EXPECT_TRUE(memory.expired());
}

TEST_F(Tasks, PoolWorkRunsElsewhereAndEndsOnTheMainThread) {
    const auto ids = []() -> Task<std::pair<std::thread::id, std::thread::id>> {
        const std::thread::id worker = co_await ThreadPool::Start([] { return std::this_thread::get_id(); });
        co_return {worker, std::this_thread::get_id()};
    };
    const auto [worker, after] = Await(ids());
    EXPECT_NE(worker, after);
    // The work ran on a pool thread, but the coroutine awaiting it resumed on the main thread.
    EXPECT_EQ(after, std::this_thread::get_id());

    CancellationSource cancellation;
    const Task<> endless = ThreadPool::Start([token = cancellation.get_token()] {
        for (;; std::this_thread::yield()) ThrowIfCancelled(token);
    });
    // Must come before the wait, since the loop ends only through cancellation.
    cancellation.request_stop();
    EXPECT_THROW(Await(endless), CancelledError);
}

TEST_F(Tasks, ASemaphoreServesWhoCameFirst) {
    Semaphore semaphore(1);
    const Task<> first = semaphore.Acquire(), second = semaphore.Acquire(), third = semaphore.Acquire();
    EXPECT_TRUE(first.IsDone() && !second.IsDone());
    semaphore.Release();
    // The released permit goes straight to the second in line, so neither the third nor a newcomer
    // gets it.
    EXPECT_TRUE(second.IsDone() && !third.IsDone());
    EXPECT_FALSE(semaphore.Acquire().IsDone());
}

} // namespace
} // namespace Test
