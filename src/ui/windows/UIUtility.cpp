/*
 * Offers scripts static helpers that map points between a world camera and the window manager's
 * camera, bake graphics into one mesh, shorten numbers and show a captured frame. Point
 * conversions go through screen coordinates, which both cameras share. The number texts and the
 * captured picture live in one State service, so they outlast the calls that made them. Describe
 * exposes the helpers and the four text caches, which scripts can also read and change directly.
 */
#include "ui/windows/UIUtility.h"

#include "engine/animation/Tween.h"
#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/Scene.h"
#include "ui/windows/UIManager.h"

#include <glm/gtc/quaternion.hpp>

#include <unordered_map>

namespace VEXA::UI {
namespace {

using namespace Engine;

constexpr float BakedScale = 0.01f;

/// The texts of the numbers that have one suffix. Scripts index it like a table.
template <class Number>
class TextCache {
public:
    // The suffix is not part of the key, so a cache must be used with the same one throughout. The
    // reference stays valid while other entries are added, and ends when its entry is erased or
    // the cache is cleared. A text that a script has set for the number is returned in place of a
    // formatted one.
    const std::string& Get(Number number, std::string_view suffix) {
        const auto [entry, isNew] = m_texts.try_emplace(number);
        if (isNew) entry->second = fmt::format("{}{}", number, suffix);
        return entry->second;
    }

    void Clear() { m_texts.clear(); }

    static void Describe(Type<TextCache>& type) {
        type.Named(std::is_integral_v<Number> ? "VEXA.UI.IntegerTexts" : "VEXA.UI.NumberTexts")
            .Method("operator[](number)", &TextCache::Find)
            .Method("operator[]=(number, text)", &TextCache::Set)
            .Method("operator#()", [](TextCache& self) { return self.m_texts.size(); })
            .Method("Clear()", &TextCache::Clear);
    }

private:
    // Unlike Get, this does not create a missing text, so a script can tell whether one exists.
    std::optional<std::string> Find(Number number) const {
        const auto found = m_texts.find(number);
        return found != m_texts.end() ? std::optional(found->second) : std::nullopt;
    }

    // Assigning no value removes the entry.
    void Set(Number number, const std::optional<std::string>& text) {
        if (text) m_texts[number] = *text;
        else m_texts.erase(number);
    }

    std::unordered_map<Number, std::string> m_texts;
};

// Thousands, millions and billions have separate caches because their keys collide: 1.5 stands for
// "1.5K" in one and "1.5M" in the next. They are shared pointers, so a script that holds a cache
// keeps it alive by itself.
struct State final : Service {
    std::shared_ptr<TextCache<std::int64_t>> shortNumber = std::make_shared<TextCache<std::int64_t>>();
    std::shared_ptr<TextCache<float>> shortNumberK = std::make_shared<TextCache<float>>();
    std::shared_ptr<TextCache<float>> shortNumberM = std::make_shared<TextCache<float>>();
    std::shared_ptr<TextCache<float>> shortNumberB = std::make_shared<TextCache<float>>();
    Owned<Texture> capturedScreen;
};

State& GetState() {
    return Services::Use<State>();
}

// Null while there is no window manager, or when the manager has no camera.
const Camera* UICamera() {
    const auto manager = UIManager::Instance();
    return manager ? manager->MainCamera() : nullptr;
}

// A point that has no counterpart on the target gives zero, which a caller cannot tell from a hit
// at the local origin.
Vector2 ScreenToLocal(Vector3 screenPoint, const RectangleTransform& target) {
    return target.ScreenToLocal(screenPoint, UICamera()).value_or(Vector2{});
}

void SpreadSecondCoordinates(std::vector<Vertex>& vertices) {
    // The bounds start inverted, so that the first vertex replaces both. The lower start for max
    // has to be -max(), as the smallest float by numeric_limits is a tiny positive number and
    // would spoil all-negative coordinates.
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max = -min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, Vector2(vertex.position));
        max = glm::max(max, Vector2(vertex.position));
    }
    // With x running from -2 to 6, a vertex at 0 gets (0 + 2) / 8 = 0.25. A mesh that is flat
    // along an axis gets 0 there instead of a division by zero.
    const auto share = [](float value, float low, float high) { return high > low ? (value - low) / (high - low) : 0; };
    for (Vertex& vertex : vertices)
        vertex.uv2 = {share(vertex.position.x, min.x, max.x), share(vertex.position.y, min.y, max.y)};
}

} // namespace

ENGINE_REGISTER(UIUtility);
ENGINE_REGISTER(TextCache<std::int64_t>);
ENGINE_REGISTER(TextCache<float>);

void UIUtility::Describe(Type<UIUtility>& type) {
    type.Static("SetEventHandler(event, handler)", &SetEventHandler)
        .Static("WorldToUIPos(worldCamera, transform, targetTransform)",
                [](const Camera* worldCamera, const Transform& transform, const RectangleTransform& targetTransform) {
                    // A lambda picks the overload that takes a Transform, as the bare address of
                    // WorldToUIPos would be ambiguous.
                    return WorldToUIPos(worldCamera, transform, targetTransform);
                })
        .Static("UIPosToWorld(worldCamera, targetTransform, z)", &UIPosToWorld)
        .Static("ViewPortToUIPos(vPos, target)", &ViewPortToUIPos)
        .Static("MotivoFloat(getter, setter, endValue, duration)", &MotivoFloat)
        .Static("MotivoColor(getter, setter, endValue, duration)", &MotivoColor)
        .Static("BakeUIMesh(root)", &BakeUIMesh)
        .Static("ShortNumber(number)", &ShortNumber)
        .Static("ReserveNumber(num)", &ReserveNumber)
        .Static("ClearShortNumberCache()", &ClearShortNumberCache)
        .Static("CaptureScreen()", &CaptureScreen)
        .StaticProperty("shortNumber", [] { return GetState().shortNumber; })
        .StaticProperty("shortNumberK", [] { return GetState().shortNumberK; })
        .StaticProperty("shortNumberM", [] { return GetState().shortNumberM; })
        .StaticProperty("shortNumberB", [] { return GetState().shortNumberB; });
}

// An empty handler leaves the event with none, and a null event is ignored.
void UIUtility::SetEventHandler(EventHandlers* event, const Function& handler) {
    if (!event) return;
    event->Clear();
    if (handler) event->Add(handler);
}

// The world camera projects the point to the screen, and the manager's camera carries it from
// there into the target's local space.
Vector2 UIUtility::WorldToUIPos(const Camera* worldCamera, Vector3 point, const RectangleTransform& targetTransform) {
    return worldCamera ? ScreenToLocal(worldCamera->WorldToScreen(point), targetTransform) : Vector2{};
}

Vector2 UIUtility::WorldToUIPos(const Camera* worldCamera, const Transform& transform,
                                const RectangleTransform& targetTransform) {
    return WorldToUIPos(worldCamera, transform.Position(), targetTransform);
}

Vector3 UIUtility::UIPosToWorld(const Camera* worldCamera, const RectangleTransform& targetTransform, float z) {
    if (!worldCamera || !UICamera()) return {};
    const Vector2 screenPoint = UICamera()->WorldToScreen(targetTransform.Position());
    // The third coordinate is the distance from the camera: a camera at z -10 and a plane at z 0
    // give 10. This counts on a camera that looks along the z axis.
    return worldCamera->ScreenToWorld({screenPoint, z - worldCamera->GetTransform().Position().z});
}

Vector3 UIUtility::ViewPortToUIPos(Vector3 vPos, const RectangleTransform& target) {
    return UICamera() ? Vector3(ScreenToLocal(UICamera()->ViewportToScreen(vPos), target), 0) : Vector3{};
}

std::shared_ptr<Tween> UIUtility::MotivoFloat(Callable<float()> getter, Callable<void(float)> setter, float endValue,
                                              float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Tween> UIUtility::MotivoColor(Callable<Color()> getter, Callable<void(Color)> setter, Color endValue,
                                              float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration);
}

Mesh& UIUtility::BakeUIMesh(const SceneObject& root) {
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    MeshBuilder part;
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>()) {
        part.Clear();
        // BuildMesh may destroy the graphic, so it is asked again below before its transform is
        // read.
        if (graphic->IsAlive()) graphic->BuildMesh(part);
        if (!graphic->IsAlive()) continue;

        const Transform& transform = graphic->GetTransform();
        const Vector3 scale = transform.WorldScale() * BakedScale;
        // Indices are shifted by the number of vertices collected so far, so this has to run
        // before the part's own vertices are appended. After a first part with 4 vertices, the
        // indices 0, 1, 2 of the second become 4, 5, 6.
        for (const VertexIndex index : part.Indices())
            indices.push_back(index + static_cast<VertexIndex>(vertices.size()));
        for (const Vertex& vertex : part.Vertices())
            vertices.push_back({.position = scale * (transform.Rotation() * (vertex.position + transform.Position())),
                                .uv = vertex.uv});
    }
    // Runs once all parts are collected, since the coordinates span the whole mesh rather than
    // each graphic.
    SpreadSecondCoordinates(vertices);

    Mesh& mesh = Create<Mesh>();
    mesh.Set(vertices, indices);
    return mesh;
}

// Picks the largest unit that fits: 45678 becomes 45.678, is cut to 45.6 and gives "45.6K".
// Numbers below 1000, negative ones included, are written in full. The cut value is the key, so
// 1230 and 1234 share the one text "1.23K".
const std::string& UIUtility::ShortNumber(std::int64_t number) {
    State& state = GetState();
    const auto value = static_cast<float>(number);
    if (number >= 1'000'000'000) return state.shortNumberB->Get(ReserveNumber(value / 1e9f), "B");
    if (number >= 1'000'000) return state.shortNumberM->Get(ReserveNumber(value / 1e6f), "M");
    if (number >= 1000) return state.shortNumberK->Get(ReserveNumber(value / 1e3f), "K");
    return state.shortNumber->Get(number, "");
}

// References returned by ShortNumber end here, and texts that scripts have stored are dropped as
// well.
void UIUtility::ClearShortNumberCache() {
    State& state = GetState();
    state.shortNumber->Clear();
    for (const auto& cache : {state.shortNumberK, state.shortNumberM, state.shortNumberB}) cache->Clear();
}

float UIUtility::ReserveNumber(float num) {
    if (num < 10) return std::floor(num * 100 + 0.1f) / 100;
    if (num < 100) return std::floor(num * 10 + 0.01f) / 10;
    return std::floor(num + 0.001f);
}

FrameRoutine UIUtility::CaptureScreen() {
    // The picture can only be taken once the frame has been drawn completely.
    co_await Wait::EndOfFrame();
    const SceneObject* plane = Engine::Scene::Find("Plane");
    if (!plane) co_return;
    // Gives the plane the screen's proportions at height 1, so about 1.78 wide on a 16:9 screen.
    plane->GetTransform().SetLocalScale({Screen::Aspect(), 1, 1});

    auto* renderer = plane->GetComponent<MeshRenderer>();
    Material* material = renderer ? renderer->OwnMaterial() : nullptr;
    if (!material) co_return;
    // Captured only when there is a material to show it. State keeps the texture, as the material
    // is handed just a pointer, and the next capture takes its place.
    GetState().capturedScreen = Owned(Create<Texture>(Graphics::CaptureScreen()));
    material->SetMainTexture(GetState().capturedScreen.Get());
}

} // namespace VEXA::UI
