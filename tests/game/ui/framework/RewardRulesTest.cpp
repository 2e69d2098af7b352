/*
 * Checks which rewards a player may get by headquarters level and planet, one table row per case.
 */
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/UXUtils.h"
#include "support/CoreFixture.h"

namespace kelvos {

using RewardRules = CoreFixture;

TEST_F(RewardRules, AZeroLimitOrAMissingListRestrictsNothing) {
    struct Case {
        int hqLevel;
        int minHq;
        int maxHq;
        std::optional<std::vector<std::string>> planets;
        bool valid;
    };
    // A limit of 0 is no limit, so level 9 passes a maximum of 0 but not one of 8. Both limits are
    // inclusive for the level 5 row's minimum of 5.
    const Case cases[] = {
        {5, 5, 0, std::nullopt, true},
        {4, 5, 0, std::nullopt, false},
        {9, 0, 8, std::nullopt, false},
        {1, 0, 0, std::vector<std::string>{"elsewhere", "home"}, true},
        {1, 0, 0, std::vector<std::string>{"elsewhere"}, false},
        {1, 0, 0, std::vector<std::string>{}, false},
    };
    auto* planet = New<PlanetVO>();
    planet->SetUid("home");
    for (const Case& each : cases) {
        // A null list allows every planet, whereas an empty list allows none, so the two must stay
        // distinct.
        const std::vector<std::string>* planets = each.planets ? &*each.planets : nullptr;
        EXPECT_EQ(UXUtils::IsValidRewardItem(planet, each.hqLevel, each.minHq, each.maxHq, planets), each.valid)
            << "case " << &each - cases;
    }
}

}  // namespace kelvos
