#pragma once

namespace kelvos::engine {

// Chance for looks only: never recorded, so the simulation must not use it.
namespace Random {

// From 0 up to, but without, 1.
float Value();
// Both without `max`; an empty range gives `min`.
float Range(float min, float max);
int32_t Range(int32_t min, int32_t max);
Vec3 OnUnitSphere();
void Seed(uint32_t seed);

}  // namespace Random

}  // namespace kelvos::engine
