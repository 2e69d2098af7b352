/*
 * Runs a 64-bit generator for the views, seeded from the clock, and a two-word one for the
 * simulation. The constructor draws the simulation's first seed from the view generator, so
 * viewRandom has to be set before that.
 */
#include "game/core/math/Rand.h"

#include "game/core/Service.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

Rand::Rand() : viewRandom(static_cast<uint32_t>(engine::Time::LocalNow().Ticks())) {
    Service::Rand = this;
    RandomizeSimSeed();
}

RandSimSeed Rand::RandomizeSimSeed() {
    SetSimSeed({NextViewBits(), NextViewBits()});
    // Returns the stored seed rather than the raw draws, since a zero word was raised to 1.
    return simSeed;
}

void Rand::SetSimSeed(RandSimSeed seed) {
    ValidateSimSeed(seed);
    simSeed = seed;
}

void Rand::ValidateSimSeed(RandSimSeed& seed) {
    seed.SimSeedA = std::max(seed.SimSeedA, 1u);
    seed.SimSeedB = std::max(seed.SimSeedB, 1u);
}

uint32_t Rand::SimValue() {
    return SimValue(simSeed);
}

int32_t Rand::SimRange(int32_t lowInclusive, int32_t highExclusive) {
    return SimRange(simSeed, lowInclusive, highExclusive);
}

// Two multiply-with-carry generators, joined.
uint32_t Rand::SimValue(RandSimSeed& state) {
    auto& [a, b] = state;
    // The low half is multiplied and the high half, the carry of the previous step, is added: a
    // state of 1 becomes 36969.
    a = 36969 * (a & 0xFFFF) + (a >> 16);
    b = 18000 * (b & 0xFFFF) + (b >> 16);
    return (a << 16) + b;
}

int32_t Rand::SimRange(RandSimSeed& state, int32_t lowInclusive, int32_t highExclusive) {
    // The modulo is slightly biased, and recorded battles depend on that.
    const uint32_t value = SimValue(state);
    const auto width = static_cast<uint32_t>(highExclusive - lowInclusive);
    // Equal bounds give the low one, yet the draw above is already spent, so the sequence advances
    // the same way for any bounds.
    return lowInclusive + static_cast<int32_t>(width == 0 ? 0 : value % width);
}

float Rand::ViewValue() {
    // Keeps 24 bits, as many as a float holds exactly, so rounding can never produce 1.
    return static_cast<float>(NextViewBits() >> 8) * 0x1p-24f;
}

int32_t Rand::ViewRangeInt(int32_t lowInclusive, int32_t highExclusive) {
    const uint64_t width = std::max<int64_t>(int64_t{highExclusive} - lowInclusive, 0);
    // The upper half of the product scales the draw to the width without a modulo: 0x80000000 with
    // a width of 10 gives 5.
    return lowInclusive + static_cast<int32_t>(NextViewBits() * width >> 32);
}

float Rand::ViewRangeFloat(float lowInclusive, float highExclusive) {
    return lowInclusive + (highExclusive - lowInclusive) * ViewValue();
}

// A linear congruential generator, of which only the upper half is good.
uint32_t Rand::NextViewBits() {
    viewRandom = viewRandom * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>(viewRandom >> 32);
}

}  // namespace kelvos
