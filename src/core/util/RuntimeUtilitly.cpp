/*
 * Hashes text, places transforms, converts pixels, merges sprite meshes, formats byte counts and
 * keeps one persistent object for components. The helpers work on their arguments alone, except
 * for the persistent host, whose handle lives in a service. Scripts reach them through `Describe`,
 * which wraps the two that are templates in C++.
 */
#include "core/util/RuntimeUtilitly.h"

#include "core/util/Extensions.h"
#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Sprite.h"

#include <utf8.h>

namespace VEXA::Utility {
namespace {

using namespace Engine;

constexpr std::uint32_t HashStart = 2166136261;
constexpr float SdPixelsPerUnit = 92;
constexpr float HdPixelsPerUnit = 230;

struct Host final : Service {
    Handle<SceneObject> persistentGo;
};

template <class Units>
std::uint32_t HashOf(const Units& units) {
    std::uint32_t state = HashStart;
    for (const auto unit : units) state = Extensions::CalculateHashHelper1(state, static_cast<std::uint32_t>(unit));
    return Extensions::CalculateHashHelper(state);
}

// The scripts' form of `ArrayCompare`. Lengths count as well, so {1, 2} and {1, 2, 3} differ.
bool SameItems(const std::optional<ValueList>& a, const std::optional<ValueList>& b) {
    return a && b ? std::ranges::equal(*a, *b, &Value::Equals) : !a && !b;
}

} // namespace

ENGINE_REGISTER(RuntimeUtilitly);

void RuntimeUtilitly::Describe(Type<RuntimeUtilitly>& type) {
    type.Static("CalculateHash(text)", &RuntimeUtilitly::CalculateHash)
        .Static("MakePersistentObject(type)",
                [](const TypeInfo* of) { return &Extensions::GetOrAddComponent(PersistentHost(), *of); })
        .Static("SetParent(transform, parent)", &RuntimeUtilitly::SetParent)
        .Static("PixelToUnit(size, resolution = '')", &RuntimeUtilitly::PixelToUnit)
        .Static("CombineSpriteMesh(sprites, posOffset, canvasSize, mesh)", &RuntimeUtilitly::CombineSpriteMesh)
        .Static("TakeScreenShot(param, excludeObjects)", &RuntimeUtilitly::TakeScreenShot)
        .Static("ToHumanreadable(count)", &RuntimeUtilitly::ToHumanreadable)
        .Static("ArrayCompare(a, b)", SameItems);
}

std::uint32_t RuntimeUtilitly::CalculateHash(std::string_view text) {
    // The byte is taken as unsigned because a signed `char` from 0x80 up would be negative and
    // pass the test.
    const auto isAscii = [](unsigned char byte) { return byte < 0x80; };
    // An ASCII byte has the same number as its UTF-16 unit, so hashing the bytes gives what the
    // conversion below would give.
    if (std::ranges::all_of(text, isAscii)) return HashOf(text);
    // The blank keeps the library from throwing at a sequence that the end of the text cuts short.
    std::u16string units = utf8::utf8to16(utf8::replace_invalid(std::string(text) + ' '));
    units.pop_back();
    return HashOf(units);
}

void RuntimeUtilitly::SetParent(Transform& transform, Transform* parent) {
    transform.SetParent(parent, false);
    transform.ResetLocalPose();
}

float RuntimeUtilitly::PixelToUnit(float size, std::string_view resolution) {
    // A size of 460 gives 5 units for "sd" and 2 otherwise. The match is exact, so "SD" counts as
    // other.
    return size / (resolution == "sd" ? SdPixelsPerUnit : HdPixelsPerUnit);
}

void RuntimeUtilitly::CombineSpriteMesh(const std::vector<Handle<Sprite>>& sprites,
                                        const std::vector<Vector2>& posOffset, Vector2 canvasSize, Mesh& mesh) {
    if (sprites.empty()) return;
    // Surplus offsets are allowed and ignored. The check comes before any work, so `mesh` is
    // untouched when it throws.
    if (!posOffset.empty() && posOffset.size() < sprites.size())
        throw Error("there are {} offsets for {} sprites", posOffset.size(), sprites.size());

    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Mesh& part = sprites[i]->GetMesh();
        // Indices go in before this part's vertices, while `vertices.size()` is still the count of
        // the earlier ones: after a first sprite of 4 vertices, index 0 of the second becomes 4.
        for (const VertexIndex index : part.Indices())
            indices.push_back(static_cast<VertexIndex>(vertices.size()) + index);
        for (const Vertex& vertex : part.Vertices()) {
            const Vector2 place = Vector2(vertex.position) + (posOffset.empty() ? Vector2() : posOffset[i]);
            // On a canvas of 200 by 100, a vertex at (50, 25) gets (0.75, 0.25).
            const Vector2 onCanvas = place / canvasSize + Vector2(0.5f, 0);
            vertices.push_back({.position = {place, 0}, .uv = {Vector2(vertex.uv), onCanvas}});
        }
    }
    mesh.Set(vertices, indices);
}

std::string RuntimeUtilitly::ToHumanreadable(std::int64_t count) {
    static constexpr std::pair<const char*, int> Units[] = {{"EB", 60}, {"PB", 50}, {"TB", 40},
                                                            {"GB", 30}, {"MB", 20}, {"KB", 10}};
    // The smallest value has no positive counterpart for `std::abs`, so it is printed in plain
    // bytes.
    if (count != std::numeric_limits<std::int64_t>::min())
        for (const auto& [unit, bits] : Units) {
            if (std::abs(count) >> bits == 0) continue;
            // Rounded here, since formatting would take a tie such as 1.125 to the even digit.
            const double hundredths = std::round(static_cast<double>(count >> (bits - 10)) * 100 / 1024);
            // 1536 makes 150 hundredths, "1.50 KB". The unit is chosen before rounding, so 1048575
            // gives "1024.00 KB".
            return fmt::format("{:.2f} {}", hundredths / 100, unit);
        }
    return fmt::format("{} B", count);
}

SceneObject& RuntimeUtilitly::PersistentHost() {
    // A reference into the service, so that the object made below is remembered for later calls.
    Handle<SceneObject>& host = Services::Use<Host>().persistentGo;
    if (!host) {
        host = SceneObject::Create("PersistentHost");
        host->KeepAcrossScenes();
    }
    return *host;
}

} // namespace VEXA::Utility
