/*
 * Wraps one Mersenne Twister, seeded from the system on first use, and describes it to the type
 * registry.
 */
#include "engine/base/Random.h"

#include "engine/base/types/Type.h"

#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

ENGINE_REGISTER(Random);

void Random::Describe(Type<Random>& type) {
    type.Static("Seed(seed)", &Random::Seed).Static("Next()", &Random::Next).Static("Between(a, b)", &Random::Between);
}

void Random::Seed(std::int32_t seed) {
    // The same seed repeats the same sequence; a negative one wraps, so -1 seeds with 4294967295.
    Generator().seed(static_cast<std::uint32_t>(seed));
}

float Random::Next() {
    // Dividing by the mask itself lets the result reach exactly 1.
    constexpr std::uint32_t Largest = (1u << 24) - 1; // every value up to here is exact in a float
    return static_cast<float>(Generator()() & Largest) / static_cast<float>(Largest);
}

} // namespace Engine
