#include "game/economy/shared/RelocationRules.h"

namespace kelvos::Rules {
namespace {

// Two planets that players may go to beside the first, a headquarters of three levels and a navigation center; the
// relocation tables reach the second level of the headquarters.
class RelocationRules : public testing::Test {
protected:
    RelocationRules() {
        content.planets = {"planet1", "planet2", "planet3"};
        for (int32_t level = 1; level <= 3; ++level) {
            content.buildings.push_back(
                {.uid = "hq" + std::to_string(level), .group = "hq", .level = level, .type = BuildingType::HQ});
        }
        content.buildings.push_back(
            {.uid = "nav1", .group = "nav", .level = 1, .type = BuildingType::NavigationCenter});
        content.relocationStars = {3, 6};
        content.crystalsPerRelocationStar = {5, 10};
        content.Index();
        holdings.planet = "planet1";
        holdings.unlockedPlanets = {"planet2"};
        AtHeadquarters(1);
        holdings.buildings.push_back({.key = "bld_2", .kind = content.Building("nav1")});
    }

    void AtHeadquarters(int32_t level) {
        std::erase_if(holdings.buildings, [](const HeldBuilding& building) { return building.kind->group == "hq"; });
        if (level > 0) {
            holdings.buildings.push_back({.key = "bld_1", .kind = content.BuildingAt("hq", level)});
        }
    }

    Content content;
    Holdings holdings;
};

// The stars table's entry at the headquarters' level less the discount, never below nothing, and the crystals for
// each star missing; a level that the tables do not reach, a base without a headquarters among them, asks the
// fallback, whatever the discount and however many stars are missing.
TEST_F(RelocationRules, AMoveCostsTheStarsOfTheHeadquartersLevelLessTheDiscount) {
    const struct {
        int32_t headquarters;
        int32_t stars;
        int32_t discount;
        int32_t needed;
        int32_t crystals;
    } CASES[] = {
        {1, 0, 0, 3, 15}, {1, 2, 0, 3, 5},   {2, 2, 0, 6, 40},   {2, 2, 2, 4, 20},  {1, 1, 5, 0, 0},
        {1, 9, 0, 3, 0},  {3, 0, 0, 50, 15}, {3, 49, 9, 50, 15}, {0, 0, 0, 50, 15},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(testing::Message() << "headquarters " << each.headquarters << ", " << each.stars << " stars, "
                                        << each.discount << " off");
        AtHeadquarters(each.headquarters);
        holdings.relocationStars = each.stars;
        holdings.relocationDiscount = each.discount;
        EXPECT_EQ(RelocationStarsNeeded(content, holdings), each.needed);
        EXPECT_EQ(RelocationCrystalPrice(content, holdings), each.crystals);
        EXPECT_EQ(HasRelocationStars(content, holdings), each.stars >= each.needed);
    }
}

TEST_F(RelocationRules, AMoveGoesOnlyToAnOpenedPlanetOfTheContentWithANavigationCenterAndItsPrice) {
    const auto verdict = [&](std::string_view planet, bool pays) {
        return CanRelocate(content, holdings, planet, pays);
    };
    holdings.relocationStars = 3;
    EXPECT_TRUE(verdict("planet2", false));
    EXPECT_EQ(verdict("planet3", false).why, Why::NotUnlocked);
    EXPECT_EQ(verdict("planet9", false).why, Why::UnknownPlanet);
    EXPECT_EQ(verdict("planet1", false).why, Why::AlreadyThere);
    holdings.unlockedPlanets.push_back("planet9");
    EXPECT_EQ(verdict("planet9", false).why, Why::UnknownPlanet) << "opened, but no planet that players go to";

    // The first planet is open to every player, listed or not.
    holdings.planet = "planet2";
    EXPECT_TRUE(verdict("planet1", false));
    holdings.planet = "planet1";

    // Two stars short: the stars, or ten crystals for them.
    holdings.relocationStars = 1;
    EXPECT_EQ(verdict("planet2", false).why, Why::StarsMissing);
    holdings.crystals = 9;
    EXPECT_EQ(verdict("planet2", true).why, Why::CrystalsMissing);
    holdings.crystals = 10;
    EXPECT_TRUE(verdict("planet2", true));
    holdings.relocationStars = FREE_RELOCATION;
    holdings.crystals = 0;
    EXPECT_TRUE(verdict("planet2", false)) << "the free move";

    holdings.buildings.back().job = BuildingJob::Construction;
    EXPECT_EQ(verdict("planet2", false).why, Why::RequirementMissing) << "a navigation center being built";
    holdings.buildings.back().job = BuildingJob::Upgrade;
    EXPECT_TRUE(verdict("planet2", false)) << "one under upgrade";
    holdings.buildings.pop_back();
    EXPECT_EQ(verdict("planet2", false).why, Why::RequirementMissing);
}

}  // namespace
}  // namespace kelvos::Rules
