#include "game/economy/shared/HousingRules.h"

namespace kelvos::Rules {
namespace {

BuildingLevel Level(std::string uid, BuildingType type, int32_t storage) {
    return {.uid = std::move(uid), .group = "group", .level = 1, .type = type, .storage = storage};
}

// Two starports, one of them under upgrade, which holds what its old level does until the upgrade is handed over, and
// a third being built, which holds nothing yet; a barracks and a fleet command hold nothing for troops.
TEST(HousingRules, TheRoomCountsEachHousingAtItsStandingLevelAndNoneBeingBuilt) {
    const BuildingLevel starport2 = Level("starport2", BuildingType::Starport, 20);
    const BuildingLevel starport3 = Level("starport3", BuildingType::Starport, 25);
    const BuildingLevel barracks = Level("barracks1", BuildingType::Barracks, 15);
    const BuildingLevel fleet = Level("fleet1", BuildingType::FleetCommand, 2);
    Holdings holdings;
    holdings.buildings = {{.key = "a", .kind = &starport2, .job = BuildingJob::Upgrade},
                          {.key = "b", .kind = &starport3},
                          {.key = "c", .kind = &starport3, .job = BuildingJob::Construction},
                          {.key = "d", .kind = &barracks},
                          {.key = "e", .kind = &fleet, .job = BuildingJob::Other}};
    EXPECT_EQ(HousingRoom(holdings, BuildingType::Starport, 10), 45);
    EXPECT_EQ(HousingRoom(holdings, BuildingType::FleetCommand, 1), 2);
    // A base without any, or with its only one being built, has a new player's room.
    EXPECT_EQ(HousingRoom(holdings, BuildingType::HeroMobilizer, 3), 3);
    holdings.buildings = {{.key = "c", .kind = &starport3, .job = BuildingJob::Construction}};
    EXPECT_EQ(HousingRoom(holdings, BuildingType::Starport, 10), 10);
}

TEST(HousingRules, AUnitFindsRoomUpToTheLastPlace) {
    EXPECT_TRUE(FindsRoom(20, 19, 1));
    EXPECT_FALSE(FindsRoom(20, 19, 2));
    EXPECT_TRUE(FindsRoom(20, 0, 20));
    EXPECT_FALSE(FindsRoom(0, 0, 1));
}

}  // namespace
}  // namespace kelvos::Rules
