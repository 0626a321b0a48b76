/*
 * Scrolls a list that shows a few rows out of many, and checks that the cost of a step does not
 * depend on the list's length. ScrollStep builds the list, goes to its middle and moves to and
 * fro, so the ends never come into play. One full round trip warms it up; after that, scrolling
 * should neither create cells nor allocate.
 */
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/Canvases.h"
#include "ui/lists/UIWrapCell.h"
#include "ui/lists/UIWrapLayout.h"

namespace Bench {
namespace {

using namespace Engine;
using namespace VEXA::UI;

/// Each step is a frame that brings about one row into a viewport of twelve, somewhere in the middle of the list.
void ScrollStep(benchmark::State& state, int rows) {
    // Slightly less than a row, so the offset within a row shifts from step to step instead of
    // repeating.
    constexpr float RowHeight = 50, Step = 47;
    constexpr int StepsEachWay = 400;
    Test::EngineRig engine;
    engine.Start();
    auto& view = Test::Place<ScrollView>(Test::NewCanvas(), {0, 0, 400, 600});
    RectangleTransform& content = Test::NewRectangle("Content", &view.GetTransform());
    view.SetContent(&content);
    view.ScrollOnly(Axis::Vertical);
    Test::Place<UIWrapCell>(content, {0, 0, 400, RowHeight});
    auto& list = content.GetSceneObject().AddComponent<UIWrapLayout>();
    list.SetAxis(UIWrapLayout::Direction::VERTICAL);
    list.CallUpdateCellDataFun = [](UIWrapCell* cell, int) { benchmark::DoNotOptimize(cell); };
    list.SetChildLen(rows, true);
    engine.Frames();
    list.JumpIndex(rows / 2);

    int steps = 0;
    const auto step = [&] {
        // Steps 0 to 399 go one way and 400 to 799 back. One way is 400 * 47 = 18,800 units, or
        // 376 rows, which stays inside even the list of 1,000 that starts at row 500.
        content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, steps++ / StepsEachWay % 2 ? -Step : Step));
        engine.Frames();
    };
    const auto thereAndBack = [&] {
        for (int i = 0; i < 2 * StepsEachWay; ++i) step();
    };
    thereAndBack();
    // Taken after the warm-up, so the counter at the end shows only children added since then.
    const int cells = content.ChildCount();
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(thereAndBack));
    for (auto _ : state) step();
    state.counters["objects"] = content.ChildCount() - cells;
}

void ListStepShort(benchmark::State& state) {
    ScrollStep(state, 1'000);
}

void ListStepLong(benchmark::State& state) {
    ScrollStep(state, 100'000);
}

BENCHMARK(ListStepShort);
BENCHMARK(ListStepLong);

const Target s_step{"Scroll step among 100,000 rows, against 1,000", "ListStepLong", "ListStepShort", 1.5};
const Target s_objects{"Objects made by scrolling a warm list", "ListStepLong:objects", 0};
const Target s_garbage{"Allocations in 800 such steps", "ListStepLong:allocations", 0};

} // namespace
} // namespace Bench
