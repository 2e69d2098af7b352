#include "runtime/engine/io/Random.h"

#include <random>

namespace kelvos::engine::Random {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

float Value() {
    // As many bits as a float holds exactly, so that the result never rounds up to 1.
    constexpr int FLOAT_BITS = 24;
    return static_cast<float>(Generator()() >> (32 - FLOAT_BITS)) / (1 << FLOAT_BITS);
}

float Range(float min, float max) {
    return max > min ? min + (max - min) * Value() : min;
}

int32_t Range(int32_t min, int32_t max) {
    return max > min ? std::uniform_int_distribution<int32_t>(min, max - 1)(Generator()) : min;
}

Vec3 OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float turn = Range(0.0f, 2.0f * PI);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(turn), height, radius * std::sin(turn)};
}

void Seed(uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace kelvos::engine::Random
