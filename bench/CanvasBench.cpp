/*
 * Builds one crowded screen and measures it in three states: untouched, with one label changed,
 * and with everything marked dirty. BusyScreen does the set-up and draws a few frames, so the
 * timed loops start from a settled canvas. The loops call CanvasSystem::Update directly, which
 * leaves the rest of a frame out of the time. The full rebuild serves as the yardstick for the
 * single label.
 */
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/drawing/Graphics.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/Canvases.h"
#include "support/common/Drawing.h"

namespace Bench {
namespace {

using namespace Engine;

/// 250 cells, each a sliced image from one atlas with a label over it.
class BusyScreen {
public:
    BusyScreen() {
        constexpr int Columns = 10, Rows = 25, CellWidth = 128, CellHeight = 28;
        Test::EnableDrawing(engine, Columns * CellWidth, Rows * CellHeight);
        Test::AuthorFont(engine);
        engine.Start();

        const Canvas& canvas = Test::NewCanvas();
        Texture& atlas = Create<Texture>(Bitmap(64, 16, {40, 60, 90, 255}));
        for (int i = 0; i < Columns * Rows; ++i) {
            // Cells fill row by row: i = 37 is column 7 of row 3, so its corner is (896, 84).
            const Vector2 corner(i % Columns * CellWidth, i / Columns * CellHeight);
            auto& image = Test::Place<Image>(canvas, {corner.x, corner.y, CellWidth, CellHeight});
            // The four sprites cut different squares from the same 64-pixel-wide atlas, so the
            // images differ in sprite but share a texture.
            image.SetSprite(
                &Create<Sprite>(atlas, Rect{16.0f * (i % 4), 0, 16, 16}, Vector2(0.5f), 100.0f, Vector4(4)));
            image.SetMode(Image::Mode::Sliced);
            labels.push_back(&Test::Place<Label>(image, {0, 0, CellWidth, CellHeight}));
            labels.back()->SetFontSize(16);
            labels.back()->SetText(Texts[0]);
        }
        engine.Frames(3);
    }

    // The two differ in length as well as in digits, so a switch changes the number of characters
    // to lay out.
    static constexpr std::string_view Texts[] = {"Gold 12,480", "Gold 9,375"};

    Test::EngineRig engine;
    std::vector<Label*> labels;
};

void CanvasAtRest(benchmark::State& state) {
    BusyScreen screen;
    // A copy, because Work() is read again below and the difference needs the old values. It is
    // taken before the three frames, so rebuilds in those count too.
    const CanvasSystem::Counters before = CanvasSystem::Work();
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf([&] { screen.engine.Frames(3); }));
    state.counters["draws"] = Graphics::DrawCallCount();
    for (auto _ : state) CanvasSystem::Update();
    const CanvasSystem::Counters& after = CanvasSystem::Work();
    state.counters["rebuilds"] =
        static_cast<double>(after.meshesPlaced - before.meshesPlaced + after.batchesFilled - before.batchesFilled);
}

void CanvasOneLabel(benchmark::State& state) {
    BusyScreen screen;
    std::size_t turn = 0;
    for (auto _ : state) {
        // The turn is raised before use, so the first pass picks Texts[1]. The constructor set
        // Texts[0], and thus no pass sets the text that is already there.
        screen.labels[100]->SetText(BusyScreen::Texts[++turn % 2]);
        CanvasSystem::Update();
    }
}

void CanvasFullRebuild(benchmark::State& state) {
    BusyScreen screen;
    std::size_t turn = 0;
    for (auto _ : state) {
        ++turn;
        for (Label* label : screen.labels) label->SetText(BusyScreen::Texts[turn % 2]);
        // New texts touch only the labels; the marks bring the images and the hierarchy into the
        // rebuild as well.
        CanvasSystem::MarkHierarchyDirty();
        CanvasSystem::MarkAllMeshesDirty();
        CanvasSystem::Update();
    }
}

BENCHMARK(CanvasAtRest);
BENCHMARK(CanvasOneLabel);
BENCHMARK(CanvasFullRebuild);

const Target s_rebuilds{"Rebuilds on an unchanged screen of 500 graphics", "CanvasAtRest:rebuilds", 0};
const Target s_garbage{"Allocations per frame of that screen", "CanvasAtRest:allocations", 0};
const Target s_draws{"Draw calls for that screen", "CanvasAtRest:draws", 10};
const Target s_label{"Changing one label, against a full rebuild", "CanvasOneLabel", "CanvasFullRebuild", 0.1};

} // namespace
} // namespace Bench
