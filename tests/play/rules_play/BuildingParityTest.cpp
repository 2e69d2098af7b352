/*
 * Fills the parity table with rows about buildings: constructing, upgrading, swapping, clearing,
 * rearming and moving. A row joins a function that edits the player's model, a closure that asks
 * the game's own rule, and a closure that makes the command for the same deed; a trailing false
 * marks a deed that is to be refused. The helpers come in pairs, one for the verdict and one for
 * the command, and both must be given the same key, uid, place or planet, or the row compares two
 * different deeds. The rows are made during static initialization, so the closures copy their
 * arguments and read content and holdings only when they are called.
 */
#include "game/economy/GameRules.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/server/commands/BuildingCommands.h"
#include "play/rules_play/ParityTable.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// Leaves the model untouched, for rows that need nothing beyond the base as it comes, and as the
// base that SecondLevelWalls builds on.
void StarterBase(Model&) {}

// Appends without looking at what is there already, so the caller picks a key that is not in use
// and a place that is free; the rules later find the building by that key.
void AddBuilding(Model& model, const std::string& key, const std::string& uid, int32_t x, int32_t z) {
    model["map"]["buildings"].push_back({{"key", key}, {"uid", uid}, {"x", x}, {"z", z}});
}

// Four repeaters fill the allowance that all kinds of turret share at the second headquarters, where a mortar's own
// would allow two; with three, there is room for one more of any kind.
void WithThreeTurrets(Model& model) {
    // One turret is enough here, since the starter base brings two of its own, bld_9 and bld_10: 2
    // + 1 = 3.
    AddBuilding(model, "turret3", "empireRepeaterTurret1", -12, 12);
}

// Built on the state with three, so that the rows for the fourth and the fifth turret differ by
// this one turret alone: the same mortar at 12, 12 is allowed after three and refused after four.
void WithFourTurrets(Model& model) {
    WithThreeTurrets(model);
    AddBuilding(model, "turret4", "empireRepeaterTurret2", -12, 16);
}

// Changes the headquarters' uid and nothing else, so a row in this state and its twin in the
// starter base differ only by the headquarters' level.
void AtThirdHeadquarters(Model& model) {
    SetUid(model, "bld_1", "empireHQ3");
}

// The starter's walls at their second level, whose third needs the third headquarters.
std::function<void(Model&)> SecondLevelWalls(void (*base)(Model&)) {
    // The base's own change comes first and the walls after it, so one helper serves both
    // headquarters: with AtThirdHeadquarters the walls may go up, with StarterBase they may not.
    return [base](Model& model) {
        base(model);
        // Taken by reference, for the new uid has to land in the model itself; a copy would leave
        // the walls at their first level.
        for (Model& building : model["map"]["buildings"]) {
            if (building["uid"] == "empireWall1") {
                building["uid"] = "empireWall2";
            }
        }
    };
}

// A navigation center at the fifth headquarters, which its second level needs.
void WithNavigationCenter(Model& model) {
    // The key "nav" is the one that the navigation center's rule and command below have written
    // into them, so this state and those helpers belong together.
    SetUid(model, "bld_1", "empireHQ5");
    AddBuilding(model, "nav", "empireNavigationCenter1", 8, 12);
}

// The uid must be one that the content has, for the result of the lookup is dereferenced at once.
// Refused rows therefore name real buildings, such as the other side's mortar, while an unknown
// planet can be passed on as plain text.
const Rules::BuildingLevel& LevelOf(const std::string& uid) {
    return *GameRules::Content().Building(uid);
}

// The store's card and then the board's place, as the game asks both before it builds.
std::function<Rules::Verdict()> Constructing(std::string uid, int32_t x, int32_t z) {
    return [=] {
        // Both questions are put to one snapshot of the holdings, so they judge the same base.
        const Rules::Holdings holdings = GameRules::Holdings();
        const Rules::Verdict bought = Rules::CanConstruct(GameRules::Content(), holdings, LevelOf(uid));
        // A refusal by the store stands, and the place is then not asked about. A first level wall
        // at 15, 15 passes both; at 30, 15 the store's answer is the same, as it does not know the
        // place, and the refusal comes from CanPlace.
        return bought ? Rules::CanPlace(holdings, LevelOf(uid), x, z) : bought;
    };
}

// The tag carries the planet of a navigation center and stays empty for other buildings. The
// command is made without asking the rule, so that a refused deed can be sent too.
std::function<ICommand*()> Construct(std::string uid, int32_t x, int32_t z, std::string tag = {}) {
    return [=]() -> ICommand* {
        return New<BuildingConstructCommand>(
            New<BuildingConstructRequest>("", uid, Position{x, z}, false, false, LevelOf(uid).isPrestige, tag));
    };
}

// A first navigation center's planet, which its screen offers as it is placed.
std::function<Rules::Verdict()> ConstructingNavigationCenter(std::string planet) {
    // The building and its place are fixed here, so the row's command must name the same uid at 8,
    // 12. The planet is judged last: "planetNowhere" is refused by CanChoosePlanet, since the same
    // center for "planet2" gets through the earlier checks.
    return [constructing = Constructing("empireNavigationCenter1", 8, 12), planet] {
        const Rules::Verdict placed = constructing();
        return placed ? Rules::CanChoosePlanet(GameRules::Content(), planet) : placed;
    };
}

// Judges the upgrade that takes its time and the one finished at once alike: the rows for
// UpgradeAtOnce use this rule too.
std::function<Rules::Verdict()> Upgrading(std::string key) {
    return [=] { return Rules::CanUpgrade(GameRules::Content(), GameRules::Holdings(), key); };
}

std::function<ICommand*()> Upgrade(std::string key) {
    return [=]() -> ICommand* { return New<BuildingUpgradeCommand>(New<BuildingContractRequest>(key, false)); };
}

// An upgrade of the navigation center opens the planet that its screen offers.
std::function<Rules::Verdict()> UpgradingNavigationCenter(std::string planet) {
    // Works only on a base that holds a building with the key "nav". The upgrade is judged before
    // the planet, so a refusal there hides whatever is wrong with the planet.
    return [=] {
        const Rules::Verdict upgraded = Rules::CanUpgrade(GameRules::Content(), GameRules::Holdings(), "nav");
        return upgraded ? Rules::CanChoosePlanet(GameRules::Content(), planet) : upgraded;
    };
}

std::function<ICommand*()> UpgradeNavigationCenter(std::string planet) {
    return
        [=]() -> ICommand* { return New<BuildingUpgradeCommand>(New<BuildingContractRequest>("nav", false, planet)); };
}

// The upgrade that crystals finish at once, to the next level.
std::function<ICommand*()> UpgradeAtOnce(std::string key) {
    return [=]() -> ICommand* {
        // Goes from the key to the held building, from there to its kind, and on to the next
        // level's record, so the building must exist and have a level above it. Whether the
        // headquarters allows that level is not asked, which lets the refused row send the command
        // as well.
        const Rules::BuildingLevel& next =
            *Rules::NextLevelOf(GameRules::Content(), *Rules::BuildingOf(GameRules::Holdings(), key)->kind);
        return New<BuildingInstantUpgradeCommand>(
            New<BuildingInstantUpgradeRequest>(key, next.uid, "", next.isPrestige));
    };
}

// Every wall of a level that is not busy goes up to the next, as the wall's screen sends it.
std::function<Rules::Verdict()> UpgradingAllWalls(std::string uid) {
    return [=] {
        const Rules::Holdings holdings = GameRules::Holdings();
        for (const Rules::HeldBuilding& building : holdings.buildings) {
            // Walls of other levels and walls with a job under way are passed over, so they can't
            // cause a refusal.
            if (building.kind->uid == uid && building.job == Rules::BuildingJob::None) {
                // The first wall that may not go up decides for all of them. Each is judged by the
                // same holdings, as if none of the others had gone up yet.
                if (const Rules::Verdict upgraded = Rules::CanUpgrade(GameRules::Content(), holdings, building.key);
                    !upgraded) {
                    return upgraded;
                }
            }
        }
        // Also the answer when no wall matches, so a row says something only if its state has
        // walls of this level, as SecondLevelWalls provides.
        return Rules::Yes();
    };
}

// Names the level and not the single walls, unlike the other upgrades, which go by a building's
// key.
std::function<ICommand*()> UpgradeAllWalls(std::string uid) {
    return [=]() -> ICommand* { return New<BuildingUpgradeAllWallsCommand>(New<BuildingUpgradeAllWallsRequest>(uid)); };
}

std::function<Rules::Verdict()> Clearing(std::string key) {
    return [=] { return Rules::CanClear(GameRules::Holdings(), key); };
}

std::function<ICommand*()> ClearAway(std::string key) {
    return [=]() -> ICommand* { return New<BuildingClearCommand>(New<BuildingClearRequest>(key, false)); };
}

// A strike trap beside the starter base, gone off or armed.
void WithASpentTrap(Model& model) {
    // Pushed directly because AddBuilding has no argument for currentStorage, where 0 is a trap
    // gone off and 1 an armed one.
    model["map"]["buildings"].push_back(
        {{"key", "trap"}, {"uid", "empireStrikeTrap1"}, {"x", -12}, {"z", 12}, {"currentStorage", 0}});
}

void WithAnArmedTrap(Model& model) {
    WithASpentTrap(model);
    // Relies on the trap being the last building in the list, where WithASpentTrap has just put
    // it; a building added in between would be changed in its stead.
    model["map"]["buildings"].back()["currentStorage"] = 1;
}

std::function<Rules::Verdict()> Rearming(std::string key) {
    return [=] { return Rules::CanRearm(GameRules::Holdings(), key); };
}

std::function<ICommand*()> Rearm(std::string key) {
    return [=]() -> ICommand* { return New<RearmTrapCommand>(New<RearmTrapRequest>(std::vector{key})); };
}

// The building is given by its key and the kind it turns into by its uid. The refused rows all
// start from bld_9, and each changes only the target: one that needs a higher headquarters, one of
// the other side, one of another level.
std::function<Rules::Verdict()> Swapping(std::string key, std::string uid) {
    return [=] { return Rules::CanSwap(GameRules::Content(), GameRules::Holdings(), key, LevelOf(uid)); };
}

std::function<ICommand*()> Swap(std::string key, std::string uid) {
    return [=]() -> ICommand* { return New<BuildingSwapCommand>(New<BuildingSwapRequest>(key, uid)); };
}

// A single move is judged as a list of one, by the same rule as a move of many.
std::function<Rules::Verdict()> Moving(std::string key, int32_t x, int32_t z) {
    return [=] { return Rules::CanPlaceAll(GameRules::Holdings(), {{key, x, z}}); };
}

std::function<ICommand*()> Move(std::string key, int32_t x, int32_t z) {
    return [=]() -> ICommand* { return New<BuildingMoveCommand>(New<BuildingMoveRequest>(key, Position{x, z})); };
}

// The placements are judged together, not one after another. In the row where two turrets trade
// places, each goes where the other still stands, which would be refused if they moved in turn.
// Together they must also keep clear of each other: 12, 12 is free for bld_9 alone, but not with
// bld_10 at 13, 12.
std::function<Rules::Verdict()> MovingMany(std::vector<Rules::Placement> placements) {
    return [=] { return Rules::CanPlaceAll(GameRules::Holdings(), placements); };
}

std::function<ICommand*()> MoveMany(std::vector<Rules::Placement> placements) {
    return [=]() -> ICommand* {
        // Made inside the closure, so each call fills a map of its own and no two commands share
        // one.
        auto* positions = New<PositionMap>();
        for (const Rules::Placement& placement : placements) {
            positions->AddPosition(placement.key, {placement.x, placement.z});
        }
        return New<BuildingMultiMoveCommand>(New<BuildingMultiMoveRequest>(Ref<PositionMap>(positions)));
    };
}

// The constant is there for its initializer, which adds the rows. Most refusals have an allowed
// twin that differs in one thing, so that the reason for the refusal is plain; a new row should
// keep to that, and give the rule and the command the same arguments.
const bool BUILDING_ROWS = AddParityRows({
    // Constructing: the side, the store and the allowance that all turrets share.
    {"AFourthTurretAMortar", ServerAction::PLAYER_BUILDING_CONSTRUCT, WithThreeTurrets,
     Constructing("empireMortarTurret1", 12, 12), Construct("empireMortarTurret1", 12, 12)},
    {"AFifthTurretAMortar", ServerAction::PLAYER_BUILDING_CONSTRUCT, WithFourTurrets,
     Constructing("empireMortarTurret1", 12, 12), Construct("empireMortarTurret1", 12, 12), false},
    {"TheOtherSidesMortarTurret", ServerAction::PLAYER_BUILDING_CONSTRUCT, StarterBase,
     Constructing("rovuzMortarTurret1", 12, 12), Construct("rovuzMortarTurret1", 12, 12), false},
    {"AWallAtItsSecondLevel", ServerAction::PLAYER_BUILDING_CONSTRUCT, StarterBase, Constructing("empireWall2", 15, 15),
     Construct("empireWall2", 15, 15), false},
    // Where it stands.
    {"AWallOnTheBoard", ServerAction::PLAYER_BUILDING_CONSTRUCT, StarterBase, Constructing("empireWall1", 15, 15),
     Construct("empireWall1", 15, 15)},
    {"AWallOffTheBoard", ServerAction::PLAYER_BUILDING_CONSTRUCT, StarterBase, Constructing("empireWall1", 30, 15),
     Construct("empireWall1", 30, 15), false},
    {"AWallOnTheHeadquarters", ServerAction::PLAYER_BUILDING_CONSTRUCT, StarterBase, Constructing("empireWall1", 0, 0),
     Construct("empireWall1", 0, 0), false},
    // The navigation center's planet.
    {"AFirstNavigationCenterForAPlanetOfTheContent", ServerAction::PLAYER_BUILDING_CONSTRUCT, AtThirdHeadquarters,
     ConstructingNavigationCenter("planet2"), Construct("empireNavigationCenter1", 8, 12, "planet2")},
    {"AFirstNavigationCenterForAPlanetThatTheContentLacks", ServerAction::PLAYER_BUILDING_CONSTRUCT,
     AtThirdHeadquarters, ConstructingNavigationCenter("planetNowhere"),
     Construct("empireNavigationCenter1", 8, 12, "planetNowhere"), false},
    // Upgrading.
    {"AStorageUpgradeAtTheThirdHeadquarters", ServerAction::PLAYER_BUILDING_UPGRADE, AtThirdHeadquarters,
     Upgrading("bld_5"), Upgrade("bld_5")},
    {"AStorageUpgradeThatNeedsTheThirdHeadquarters", ServerAction::PLAYER_BUILDING_UPGRADE, StarterBase,
     Upgrading("bld_5"), Upgrade("bld_5"), false},
    {"ANavigationCenterUpgradeForAPlanetOfTheContent", ServerAction::PLAYER_BUILDING_UPGRADE, WithNavigationCenter,
     UpgradingNavigationCenter("planet3"), UpgradeNavigationCenter("planet3")},
    {"ANavigationCenterUpgradeForAPlanetThatTheContentLacks", ServerAction::PLAYER_BUILDING_UPGRADE,
     WithNavigationCenter, UpgradingNavigationCenter("planetNowhere"), UpgradeNavigationCenter("planetNowhere"), false},
    {"AStorageUpgradedAtOnceAtTheThirdHeadquarters", ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, AtThirdHeadquarters,
     Upgrading("bld_5"), UpgradeAtOnce("bld_5")},
    {"AStorageUpgradedAtOnceThatNeedsTheThirdHeadquarters", ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, StarterBase,
     Upgrading("bld_5"), UpgradeAtOnce("bld_5"), false},
    {"AllSecondLevelWallsAtTheThirdHeadquarters", ServerAction::PLAYER_BUILDING_UPGRADE_ALL,
     SecondLevelWalls(AtThirdHeadquarters), UpgradingAllWalls("empireWall2"), UpgradeAllWalls("empireWall2")},
    {"AllSecondLevelWallsAtTheStarterHeadquarters", ServerAction::PLAYER_BUILDING_UPGRADE_ALL,
     SecondLevelWalls(StarterBase), UpgradingAllWalls("empireWall2"), UpgradeAllWalls("empireWall2"), false},
    // Swapping a turret.
    {"ARepeaterBecomingAMortar", ServerAction::PLAYER_BUILDING_SWAP, StarterBase,
     Swapping("bld_9", "empireMortarTurret1"), Swap("bld_9", "empireMortarTurret1")},
    {"ARepeaterBecomingALanceThatNeedsTheFourthHeadquarters", ServerAction::PLAYER_BUILDING_SWAP, StarterBase,
     Swapping("bld_9", "empireLanceTurret1"), Swap("bld_9", "empireLanceTurret1"), false},
    {"ARepeaterBecomingTheOtherSidesMortar", ServerAction::PLAYER_BUILDING_SWAP, StarterBase,
     Swapping("bld_9", "rovuzMortarTurret1"), Swap("bld_9", "rovuzMortarTurret1"), false},
    {"ARepeaterBecomingAMortarOfAnotherLevel", ServerAction::PLAYER_BUILDING_SWAP, StarterBase,
     Swapping("bld_9", "empireMortarTurret2"), Swap("bld_9", "empireMortarTurret2"), false},
    // Clearing: rocks, not turrets.
    {"ARockClearedAway", ServerAction::PLAYER_BUILDING_CLEAR, StarterBase, Clearing("bld_22"), ClearAway("bld_22")},
    {"ATurretClearedAway", ServerAction::PLAYER_BUILDING_CLEAR, StarterBase, Clearing("bld_9"), ClearAway("bld_9"),
     false},
    // Rearming: a trap that has gone off.
    {"ASpentTrapRearmed", ServerAction::PLAYER_BUILDING_REARM, WithASpentTrap, Rearming("trap"), Rearm("trap")},
    {"AnArmedTrapRearmed", ServerAction::PLAYER_BUILDING_REARM, WithAnArmedTrap, Rearming("trap"), Rearm("trap"),
     false},
    {"AGeneratorRearmed", ServerAction::PLAYER_BUILDING_REARM, StarterBase, Rearming("bld_3"), Rearm("bld_3"), false},
    // Moving.
    {"ATurretMovedToAFreePlace", ServerAction::PLAYER_BUILDING_MOVE, StarterBase, Moving("bld_9", 12, 12),
     Move("bld_9", 12, 12)},
    {"ATurretMovedOntoTheHeadquarters", ServerAction::PLAYER_BUILDING_MOVE, StarterBase, Moving("bld_9", 0, 0),
     Move("bld_9", 0, 0), false},
    {"ATurretMovedOffTheBoard", ServerAction::PLAYER_BUILDING_MOVE, StarterBase, Moving("bld_9", -22, 12),
     Move("bld_9", -22, 12), false},
    {"TwoTurretsSwappingTheirPlaces", ServerAction::PLAYER_BUILDING_MULTIMOVE, StarterBase,
     MovingMany({{"bld_9", -6, -6}, {"bld_10", 3, 3}}), MoveMany({{"bld_9", -6, -6}, {"bld_10", 3, 3}})},
    {"TwoTurretsMovedOntoEachOther", ServerAction::PLAYER_BUILDING_MULTIMOVE, StarterBase,
     MovingMany({{"bld_9", 12, 12}, {"bld_10", 13, 12}}), MoveMany({{"bld_9", 12, 12}, {"bld_10", 13, 12}}), false},
});

}  // namespace

}  // namespace kelvos
