#include "game/core/math/Rand.h"
#include "game/galaxy/Planet.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "support/CoreFixture.h"

namespace kelvos {
namespace {

class PlanetPopulation : public CoreFixture {
protected:
    PlanetPopulation() {
        GameConstants::GALAXY_PLANET_POPULATION_UPDATE_TIME = 1;
        GameConstants::GALAXY_PLANET_POPULATION_COUNT_PERCENTAGE = 1;
    }

    // The lowest and the highest figure shown over a long visit.
    static std::pair<int, int> RangeShownFor(int population) {
        const Ref<Planet> planet = New<Planet>(New<PlanetVO>());
        planet->SetThrashingPopulation(population);
        std::pair range(population, population);
        for (int step = 0; step < 2000; ++step) {
            planet->UpdateThrashingPopulation(2);
            range.first = std::min(range.first, planet->ThrashingPopulation());
            range.second = std::max(range.second, planet->ThrashingPopulation());
        }
        return range;
    }
};

TEST_F(PlanetPopulation, WandersByAtMostTwenty) {
    EXPECT_EQ(RangeShownFor(500), std::pair(480, 520));
}

TEST_F(PlanetPopulation, ASmallOneNeverShowsAsNegative) {
    EXPECT_EQ(RangeShownFor(5).first, 0);
    EXPECT_EQ(RangeShownFor(0), std::pair(0, 0));
}

}  // namespace
}  // namespace kelvos
