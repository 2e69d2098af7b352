#pragma once

namespace kelvos {

// The whole state of the simulation's generator; each battle records the one it began with.
struct RandSimSeed {
    bool operator==(const RandSimSeed&) const = default;

    uint32_t SimSeedA = 0;
    uint32_t SimSeedB = 0;
};

// Two generators that must never be mixed: one draw from the simulation's by a view breaks replays,
// and so does one draw from the views' by the simulation.
class Rand final : public Object {
public:
    Rand();

    RandSimSeed RandomizeSimSeed();
    RandSimSeed SimSeed() const { return simSeed; }
    void SetSimSeed(RandSimSeed seed);
    // A zero word would stay zero for ever, so it becomes 1.
    static void ValidateSimSeed(RandSimSeed& seed);
    uint32_t SimValue();
    int32_t SimRange(int32_t lowInclusive, int32_t highExclusive);
    // The same draws from a state held apart from the simulation's generator, which they leave where it is.
    static uint32_t SimValue(RandSimSeed& state);
    static int32_t SimRange(RandSimSeed& state, int32_t lowInclusive, int32_t highExclusive);

    // In [0, 1).
    float ViewValue();
    // An empty range gives its low end.
    int32_t ViewRangeInt(int32_t lowInclusive, int32_t highExclusive);
    float ViewRangeFloat(float lowInclusive, float highExclusive);

private:
    uint32_t NextViewBits();

    uint64_t viewRandom;
    RandSimSeed simSeed;
};

}  // namespace kelvos
