#include "game/economy/shared/IdentityRules.h"

namespace kelvos::Rules {
namespace {

BuildingLevel Level(std::string uid, FactionType faction, BuildingType type, int32_t level = 1,
                    CurrencyType currency = CurrencyType::None, BuildingSubType subType = BuildingSubType::None) {
    return {.uid = std::move(uid),
            .level = level,
            .faction = faction,
            .type = type,
            .subType = subType,
            .currency = currency};
}

// What each building of a base becomes once the player takes a side: the same kind of the side, the first of them in
// descending order of uids, case aside, wherever the content lists it; a currency counts only for the buildings that
// make or keep one; what is of no side or of the side already stays.
TEST(SideTwins, EachBuildingBecomesTheFirstTwinOfTheSideInDescendingOrderOfUids) {
    constexpr auto EMPIRE = FactionType::Empire;
    constexpr auto ROVUZ = FactionType::Rovuz;
    Content content;
    content.buildings = {
        // Traps have no subtype: every trap of a level is a twin of every other.
        Level("empireStrikeTrap1", EMPIRE, BuildingType::Trap),
        Level("empireTurretTrap1", EMPIRE, BuildingType::Trap),
        Level("rovuzTurretTrap1", ROVUZ, BuildingType::Trap),
        Level("rovuzStrikeTrap1", ROVUZ, BuildingType::Trap),
        Level("rovuzStrikeTrap2", ROVUZ, BuildingType::Trap, 2),
        // The storage of another currency comes first in the order, and is no twin.
        Level("empireCreditStorage1", EMPIRE, BuildingType::Storage, 1, CurrencyType::Credits),
        Level("rovuzMaterialsStorage1", ROVUZ, BuildingType::Storage, 1, CurrencyType::Materials),
        Level("rovuzCreditStorage1", ROVUZ, BuildingType::Storage, 1, CurrencyType::Credits),
        // A turret's currency, where its row has one, is no part of its kind; its subtype is.
        Level("empireMortar1", EMPIRE, BuildingType::Turret, 1, CurrencyType::Credits, BuildingSubType::MortarTurret),
        Level("rovuzRepeater1", ROVUZ, BuildingType::Turret, 1, CurrencyType::None, BuildingSubType::RepeaterTurret),
        Level("rovuzMortar1", ROVUZ, BuildingType::Turret, 1, CurrencyType::None, BuildingSubType::MortarTurret),
        // Uids that differ in case sort as their lower case does.
        Level("empireHut1", EMPIRE, BuildingType::Housing),
        Level("rovuzAHut1", ROVUZ, BuildingType::Housing),
        Level("RovuzBHut1", ROVUZ, BuildingType::Housing),
        Level("rock1", FactionType::Neutral, BuildingType::Clearable),
        Level("empireLab1", EMPIRE, BuildingType::TroopResearch),
    };
    content.Index();
    const struct {
        const char* uid;
        FactionType side;
        const char* twin;
    } CASES[] = {
        {"empireStrikeTrap1", ROVUZ, "rovuzTurretTrap1"},
        {"rovuzStrikeTrap1", EMPIRE, "empireTurretTrap1"},
        {"rovuzStrikeTrap2", EMPIRE, nullptr},
        {"empireStrikeTrap1", EMPIRE, "empireStrikeTrap1"},
        {"rovuzStrikeTrap1", ROVUZ, "rovuzStrikeTrap1"},
        {"empireCreditStorage1", ROVUZ, "rovuzCreditStorage1"},
        {"empireMortar1", ROVUZ, "rovuzMortar1"},
        {"empireHut1", ROVUZ, "RovuzBHut1"},
        {"rock1", ROVUZ, "rock1"},
        {"empireLab1", ROVUZ, nullptr},
    };
    for (const auto& test : CASES) {
        SCOPED_TRACE(std::string(test.uid) + " for " + ToString(test.side));
        const BuildingLevel* twin = TwinOf(content, *content.Building(test.uid), test.side);
        EXPECT_EQ(twin ? twin->uid : "none", test.twin ? test.twin : "none");
    }
}

}  // namespace
}  // namespace kelvos::Rules
