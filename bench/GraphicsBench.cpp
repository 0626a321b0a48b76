/*
 * Draws 2,000 moving translucent quads in three ways: as separate sprite objects, as one mesh
 * filled by hand, and in another program. Stage supplies the camera, the sprite, the positions and
 * the measured frame, so the first two differ only in how the quads reach the renderer. The third
 * is a separate process that reports its own time per frame, which is read from its output. Ratios
 * between them show the overhead of sprite objects.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/Transform.h"
#include "support/Peers.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/Drawing.h"
#include "support/common/Process.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <optional>
#include <thread>

namespace Bench {
namespace {

using namespace Engine;

constexpr int Quads = 2000;

/// The screen's pixels are the world's units, and a quad is 16 of them across.
class Stage {
public:
    Stage() {
        Test::EnableDrawing(m_engine, 640, 360);
        m_engine.Start();
        Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera.GetTransform().SetPosition({320, 180, -10});
        camera.orthographic = true;
        // Half the view's height: 180 above and below a centre at y = 180 covers 0 to 360, and the
        // 640 by 360 screen then gives 0 to 640 across.
        camera.orthographicSize = 180;
        sprite =
            Create<Sprite>(Create<Texture>(Bitmap(16, 16, {200, 120, 40, 128})), Rect{0, 0, 16, 16}, Vector2(0), 1.0f);
    }

    // Scatters the quads and moves them one unit a frame. Quad 100 in frame 4 is at (3704 % 620,
    // 5304 % 340) = (604, 204). The largest results, 619 and 339, leave room for the quad's 16
    // units, so none is cut off by the screen's edge.
    Vector3 PositionOf(int quad) const { return {(quad * 37 + m_frame) % 620, (quad * 53 + m_frame) % 340, 0}; }

    /// A frame counts until its pixels are done.
    template <class Move>
    void Measure(benchmark::State& state, Move move) {
        const auto frame = [&] {
            // Comes before move(), which reads the number through PositionOf; otherwise the first
            // frame would repeat the starting positions.
            ++m_frame;
            move();
            m_engine.Frames();
            glFinish();
        };
        // Three untimed frames take the first-use costs, such as growing buffers.
        for (int i = 0; i < 3; ++i) frame();
        for (auto _ : state) frame();
        state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(frame));
        state.counters["drawCalls"] = Graphics::DrawCallCount();
    }

    Handle<Sprite> sprite;

private:
    Test::EngineRig m_engine;
    int m_frame = 0;
};

void MovingSprites(benchmark::State& state) {
    Stage stage;
    std::vector<Transform*> sprites;
    for (int i = 0; i < Quads; ++i) {
        auto& renderer = SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
        renderer.sprite = stage.sprite;
        sprites.push_back(&renderer.GetTransform());
    }
    stage.Measure(state, [&] {
        for (int quad = 0; Transform * sprite : sprites) sprite->SetLocalPosition(stage.PositionOf(quad++));
    });
}

void HandFilledQuads(benchmark::State& state) {
    Stage stage;
    SceneObject& object = SceneObject::Create("Quads");
    Mesh& mesh = Create<Mesh>();
    object.AddComponent<MeshSource>().SetSharedMesh(&mesh);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(Graphics::DefaultMaterial());
    renderer.OwnMaterial()->SetMainTexture(stage.sprite->GetTexture());

    // The index arithmetic below relies on this mesh having four vertices: index 2 of quad 3
    // becomes 14. Indices are built once, since only positions change.
    const Mesh& shape = stage.sprite->GetMesh();
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    for (VertexIndex quad = 0; quad < Quads; ++quad)
        for (const VertexIndex index : shape.Indices()) indices.push_back(quad * 4 + index);
    stage.Measure(state, [&] {
        // Keeps the capacity, so refilling with the same number of vertices does not allocate.
        vertices.clear();
        for (int quad = 0; quad < Quads; ++quad)
            for (const Vertex& corner : shape.Vertices())
                vertices.emplace_back(corner).position += stage.PositionOf(quad);
        mesh.Set(vertices, indices);
    });
}

/// The figure that follows `label` in a peer's output, once its line is whole.
std::optional<double> FigureIn(const std::string& output, std::string_view label) {
    const std::size_t at = output.find(label);
    // The line break matters because output arrives in pieces: a figure of 0.0041 could be read as
    // 0.00 if the line were still being written.
    if (at == std::string::npos || output.find('\n', at) == std::string::npos) return std::nullopt;
    return std::stod(output.substr(at + label.size()));
}

/// The same picture in the peer, which times its own frames: its start-up is not part of the figure.
void PeerSprites(benchmark::State& state) {
    using namespace std::chrono_literals;
    const auto command = PeerCommand("sprites");
    if (!command) return SkipMissingPeer(state, "love is not installed");
    for (auto _ : state) {
        // Each run of the peer gets a minute. On expiry its output so far becomes the error
        // message, which shows how far it came.
        const auto end = std::chrono::steady_clock::now() + 60s;
        const Test::Process peer(*command);
        std::optional<double> seconds;
        while (!(seconds = FigureIn(peer.Output(), "seconds per frame: "))) {
            if (std::chrono::steady_clock::now() > end) return state.SkipWithError(peer.Output().c_str());
            std::this_thread::sleep_for(5ms);
        }
        // Hands over the peer's own figure. UseManualTime makes the benchmark report this in place
        // of the time spent waiting here.
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(MovingSprites);
BENCHMARK(HandFilledQuads);
BENCHMARK(PeerSprites)->Iterations(1)->UseManualTime();

const Target s_time{"2,000 moving sprites / one hand-filled buffer", "MovingSprites", "HandFilledQuads", 1.3};
const Target s_peer{"2,000 moving sprites / the same picture in LÖVE", "MovingSprites", "PeerSprites", 1};
// Quads that each took a call of their own would need 2,000, so this limit holds only if they are
// drawn together.
const Target s_calls{"2,000 moving sprites: draw calls in the frame", "MovingSprites:drawCalls", 4};
const Target s_garbage{"2,000 moving sprites: allocations in a frame", "MovingSprites:allocations", 0};

} // namespace
} // namespace Bench
