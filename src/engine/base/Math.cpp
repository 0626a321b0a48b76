/*
 * Describes the vector, quaternion, colour and rectangle types to the type registry, and
 * implements the angle, matrix, comparison and colour helpers declared in the header. Each
 * registration at the bottom of the describers ties a type to the function that lists its fields,
 * operators and extra input forms. The vectors share one describer, which builds on an arithmetic
 * one that colours use too. The extra input forms lean on the plain helpers: text becomes a colour
 * through the parser, and three numbers become a quaternion through the Euler conversion.
 */
#include "engine/base/Math.h"

#include "engine/base/types/Type.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace Engine {
namespace {

// Packed as 0xRRGGBBAA, the order FromRgba unpacks. Names must be lower case, because Color::Parse
// lowers the text it is given but not the table.
constexpr std::pair<std::string_view, std::uint32_t> NamedColors[] = {
    {"aqua", 0x00FFFFFF},   {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},   {"darkblue", 0x00008BFF}, {"fuchsia", 0xFF00FFFF},   {"gray", 0x808080FF},
    {"green", 0x008000FF},  {"grey", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"maroon", 0x800000FF}, {"magenta", 0xFF00FFFF},  {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF}, {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},   {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},
};

// Takes the digits without their "#". Up to four digits are each doubled, so "f80" widens to
// "ff8800", gains "FF" for opaque and parses as 0xFF8800FF. Lengths 1, 2, 5 and 7 never reach
// eight characters and are refused.
std::optional<Color> ParseHexColor(std::string_view digits) {
    std::string wide;
    for (const char digit : digits) wide.append(digits.size() <= 4 ? 2 : 1, digit);
    if (wide.size() == 6) wide += "FF";
    if (wide.size() != 8) return std::nullopt;

    std::uint32_t rgba = 0;
    const char* end = wide.data() + wide.size();
    // Parsing stops at the first character that is not a hex digit, so stopping short of the end
    // means bad input. Eight digits always fit 32 bits.
    if (std::from_chars(wide.data(), end, rgba, 16).ptr != end) return std::nullopt;
    return Color::FromRgba(rgba);
}

// Adds at most one turn, which is enough for the -180 to 180 that the Euler extraction yields: -90
// becomes 270, while -0.00005 becomes 0.
float WrapDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    // Rounding noise just below 0 must not read as a full turn.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

// V needs +, -, ==, and * by both a float and another V; the product of two values goes component
// by component. Lerp holds t to [0, 1], so scripts cannot extrapolate with it.
template <class V>
void DescribeArithmetic(Type<V>& type) {
    type.Method("operator+(other)", [](const V& a, V b) { return a + b; })
        .Method("operator-(other)", [](const V& a, V b) { return a - b; })
        .Method("operator*(factor)", [](const V& a, float s) { return a * s; })
        .Method("operator*(other)", [](const V& a, V b) { return a * b; })
        .Static("operator*(factor, value)", [](float s, V a) { return a * s; })
        .Method("operator==(other)", [](const V& a, V b) { return a == b; })
        .Static("Lerp(a, b, t)", [](V a, V b, float t) { return Lerp(a, b, t); });
}

template <class V>
void DescribeVector(Type<V>& type) {
    DescribeArithmetic(type);
    // A vector no longer than 1e-5 normalizes to zero, since dividing by a length of 0 would give
    // not-a-number components.
    type.Property("length", [](const V& v) { return glm::length(v); })
        .Property("normalized", [](const V& v) { return glm::length(v) > 1e-5f ? glm::normalize(v) : V(0); })
        .Method("operator/(divisor)", [](const V& a, float s) { return a / s; })
        .Method("operator-()", [](const V& a) { return -a; })
        .Static("Dot(a, b)", [](V a, V b) { return glm::dot(a, b); })
        .Static("Distance(a, b)", [](V a, V b) { return glm::distance(a, b); })
        .StaticProperty("zero", [] { return V(0); })
        .StaticProperty("one", [] { return V(1); });
}

void DescribeVector2(Type<Vector2>& type) {
    type.Named("Engine.Vector2")
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Constructor("(x = 0, y = 0)", [](float x, float y) { return Vector2(x, y); })
        .ReadAlso([](const Value& value, Vector2& out) {
            // A Vector3 is accepted where a Vector2 is wanted, and loses its z.
            const auto* wider = value.Instance<Vector3>();
            if (wider) out = Vector2(*wider);
            return wider != nullptr;
        });
    DescribeVector(type);
}

void DescribeVector3(Type<Vector3>& type) {
    type.Named("Engine.Vector3")
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Constructor("(x = 0, y = 0, z = 0)", [](float x, float y, float z) { return Vector3(x, y, z); })
        .Static("Cross(a, b)", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
        .ReadAlso([](const Value& value, Vector3& out) {
            // The reverse of the Vector2 rule: a flat vector gets z = 0.
            const auto* flat = value.Instance<Vector2>();
            if (flat) out = Vector3(*flat, 0);
            return flat != nullptr;
        });
    DescribeVector(type);
}

void DescribeVector4(Type<Vector4>& type) {
    type.Named("Engine.Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Constructor("(x = 0, y = 0, z = 0, w = 0)",
                     [](float x, float y, float z, float w) { return Vector4(x, y, z, w); });
    DescribeVector(type);
}

// The described constructor takes w last, but the glm one takes it first, hence the reordering in
// the lambda.
void DescribeQuaternion(Type<Quaternion>& type) {
    type.Named("Engine.Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Constructor("(x = 0, y = 0, z = 0, w = 1)",
                     [](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
        .Property("eulerAngles", [](const Quaternion& q) { return ToEuler(q); })
        .Method("operator*(point)", [](const Quaternion& q, Vector3 point) { return q * point; })
        .Method("operator*(other)", [](const Quaternion& a, Quaternion b) { return a * b; })
        .Method("operator==(other)", [](const Quaternion& a, Quaternion b) { return a == b; })
        .Static("FromEuler(x, y, z)", [](float x, float y, float z) { return FromEuler({x, y, z}); })
        .Static("FromEuler(degrees)", &FromEuler)
        .StaticProperty("identity", [] { return NoRotation; })
        // Nobody writes a quaternion by hand: three numbers are Euler angles.
        .ReadAlso([](const Value& value, Quaternion& out) {
            ValueList items;
            Vector3 degrees{};
            // The count is checked before reading, so that a list of four components is not
            // mistaken for angles.
            if (!value.ReadList(items) || items.size() != 3 || !value.Read(degrees)) return false;
            out = FromEuler(degrees);
            return true;
        });
}

} // namespace

// The glm types are aliases and have no Describe member of their own, so a free function is passed
// along. Color and Rect bring theirs.
ENGINE_REGISTER_WITH(Vector2, DescribeVector2);
ENGINE_REGISTER_WITH(Vector3, DescribeVector3);
ENGINE_REGISTER_WITH(Vector4, DescribeVector4);
ENGINE_REGISTER_WITH(Quaternion, DescribeQuaternion);
ENGINE_REGISTER(Color);
ENGINE_REGISTER(Rect);

void Color::Describe(Type<Color>& type) {
    type.Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Constructor<float, float, float, float>("(r = 0, g = 0, b = 0, a = 1)")
        .StaticProperty("white", &Color::White)
        .StaticProperty("black", &Color::Black)
        .ReadAlso([](const Value& value, Color& out) {
            if (!value.IsText()) {
                // A default Color has alpha 0, so the 1 must be set here, before false reports
                // that this reader did not supply the value.
                out.a = 1; // left out means opaque
                return false;
            }
            const std::optional<Color> parsed = Parse(value.AsText());
            if (parsed) out = *parsed;
            return parsed.has_value();
        });
    DescribeArithmetic(type);
}

void Rect::Describe(Type<Rect>& type) {
    type.Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Constructor("(x = 0, y = 0, width = 0, height = 0)",
                     [](float x, float y, float width, float height) { return Rect{x, y, width, height}; })
        .Property("min", &Rect::Min)
        .Property("max", &Rect::Max)
        .Property("size", &Rect::Size)
        .Property("center", &Rect::Center)
        .Method("Contains(point)", &Rect::Contains)
        .Method("operator==(other)", [](const Rect& a, Rect b) { return a == b; });
}

// In a quaternion product the rightmost factor acts first, so the order y * x * z gives the
// promised z, x, y. ToEuler extracts in the same order; change both together.
Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

// The extraction fills its outputs in the order y, x, z. Pitch comes out between -90 and 90 before
// wrapping, so x = -30 reads as 330, and x = 100 returns as the equivalent turn (80, 180, 180), up
// to rounding.
Vector3 ToEuler(Quaternion rotation) {
    Vector3 radians{};
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), radians.y, radians.x, radians.z);
    return {WrapDegrees(radians.x), WrapDegrees(radians.y), WrapDegrees(radians.z)};
}

// Builds translation * rotation * scale directly: the columns are the rotated axes, each stretched
// by its scale, then the position. With no rotation, scale 2 and position (5, 0, 0), the point (1,
// 0, 0) lands on (7, 0, 0).
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

bool Approximately(float a, float b) {
    // Keeps the tolerance above zero when both values are 0; the strict comparison would otherwise
    // call 0 and 0 different. Elsewhere the tolerance is relative: about 0.001 at 1000, but 0 and
    // 1e-7 still differ.
    const float smallest = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), smallest);
}

int ToInt(float value) {
    using Limits = std::numeric_limits<int>;
    // Not-a-number fails both comparisons in Clamp and would reach the cast, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    // Clamped as double because a float cannot hold 2147483647; it would round up to 2147483648,
    // which overflows the cast.
    return static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseHexColor(text.substr(1));
    // The unsigned parameter keeps non-ASCII bytes from reaching tolower as negative numbers,
    // which is undefined.
    const auto sameLetter = [](unsigned char written, char lower) { return std::tolower(written) == lower; };
    for (const auto& [name, rgba] : NamedColors)
        if (std::ranges::equal(text, name, sameLetter)) return FromRgba(rgba);
    return std::nullopt;
}

} // namespace Engine
