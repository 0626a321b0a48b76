#pragma once

#include <cstdint>
#include <functional>

namespace Engine {
template <class T>
class Type;
}

namespace VEXA::GamePlay {

/// A Q32.32 fixed-point number: how every fraction travels between the scripts, the tables and the fight's views.
/// An integer converts to it as a raw value, so 1 becomes 2^-32. Sums and differences wrap.
struct Fixed64 {
    static constexpr int DECIMAL_BIT = 32;
    static constexpr std::int64_t DECIMAL_MASK = (std::int64_t{1} << DECIMAL_BIT) - 1;

    constexpr Fixed64(std::int64_t fixed64 = 0) : rawData(fixed64) {}

    static float FixedToFloat(std::int64_t data);
    static double FixedToDouble(std::int64_t data);

    explicit operator std::int64_t() const { return rawData; }
    explicit operator float() const { return FixedToFloat(rawData); }

    /// The floor of the value, and what is left above it.
    std::int64_t IntegerPart() const { return rawData >> DECIMAL_BIT; }
    float DecimalPart() const { return static_cast<float>(rawData & DECIMAL_MASK) * 0x1p-32f; }

    Fixed64 operator+(Fixed64 other) const { return static_cast<std::int64_t>(Bits() + other.Bits()); }
    Fixed64 operator-(Fixed64 other) const { return static_cast<std::int64_t>(Bits() - other.Bits()); }
    bool operator==(const Fixed64&) const = default;

    static void Describe(Engine::Type<Fixed64>& type);

    std::int64_t rawData;

private:
    std::uint64_t Bits() const { return static_cast<std::uint64_t>(rawData); }
};

} // namespace VEXA::GamePlay

template <>
struct std::hash<VEXA::GamePlay::Fixed64> {
    std::size_t operator()(VEXA::GamePlay::Fixed64 value) const { return std::hash<std::int64_t>()(value.rawData); }
};
