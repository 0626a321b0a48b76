/*
 * Registers the fixed-point type with scripts and converts its raw values to floating point, by
 * adding the floor to the fraction above it.
 */
#include "proto/Fixed64.h"

#include "engine/base/types/Type.h"

namespace VEXA::GamePlay {

ENGINE_REGISTER(Fixed64);

void Fixed64::Describe(Engine::Type<Fixed64>& type) {
    type.Constructor<std::int64_t>("(fixed64 = 0)")
        .Field("rawData", &Fixed64::rawData)
        .ReadAlso([](const Engine::Value& value, Fixed64& out) {
            // Not 1.0: whoever writes that does not mean a raw value.
            return value.GetKind() == Engine::Value::Kind::Integer && value.Read(out.rawData);
        })
        .Property("IntegerPart", &Fixed64::IntegerPart)
        .Property("DecimalPart", &Fixed64::DecimalPart)
        .Method("operator+(other)", &Fixed64::operator+)
        .Method("operator-(other)", &Fixed64::operator-)
        .StaticProperty("DECIMAL_BIT", &DECIMAL_BIT)
        .StaticProperty("DECIMAL_MASK", &DECIMAL_MASK)
        .Static("FixedToFloat(data)", &Fixed64::FixedToFloat)
        .Static("FixedToDouble(data)", &Fixed64::FixedToDouble);
}

// Holds for negative values too: raw -2147483648 splits into -1 and 0.5, which add up to -0.5.
// Each part is rounded to a float before the sum.
float Fixed64::FixedToFloat(std::int64_t data) {
    const Fixed64 value(data);
    return static_cast<float>(value.IntegerPart()) + value.DecimalPart();
}

double Fixed64::FixedToDouble(std::int64_t data) {
    // Both halves fit a double exactly, so only the addition can round.
    return static_cast<double>(data >> DECIMAL_BIT) + static_cast<double>(data & DECIMAL_MASK) * 0x1p-32;
}

} // namespace VEXA::GamePlay
