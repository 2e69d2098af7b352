/*
 * Registers rows that pair the game's verdict on an order for units or equipment with the command
 * that sends that same order, for capture, training, research and switching equipment on. A row
 * joins an edit of the saved state, a rule to ask and a command to build, and ends in false where
 * the order is to be refused. Rule and command take the same uid within a row, so both judge one
 * order. The helpers return lambdas, so content and holdings are read when a row is run, not while
 * the table is filled.
 */
#include "game/economy/GameRules.h"
#include "game/economy/shared/ArmoryRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "play/rules_play/ParityTable.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// Workshops saves the lab under this key and both research commands name it, so the two must stay
// equal.
constexpr const char* LAB = "lab";

// A research lab and an armory of a level, the first level of the veteran kit with some of its shards, and the first
// level of the ranger, which its shards research, with some of those.
std::function<void(Model&)> Workshops(int armoryLevel, int kitShards, int rangerShards) {
    // Captured by value, because the edit runs after Workshops has returned and its arguments are
    // gone.
    return [=](Model& model) {
        model["map"]["buildings"].push_back({{"key", LAB}, {"uid", "empireOffenseLab1"}, {"x", 4}, {"z", -16}});
        // The level becomes the end of the uid, so 2 gives empireArmory2; a level passed here
        // needs a building of that uid in the content.
        model["map"]["buildings"].push_back(
            {{"key", "armory"}, {"uid", Concat("empireArmory", armoryLevel)}, {"x", -8}, {"z", -16}});
        // Assigned whole, unlike the buildings, which are appended to the starter's. The kit at
        // level 1 is thus the only equipment held: level 2 is next, 3 skips one, and
        // empireSkimmerGuns was never had.
        model["upgrades"]["equipment"] = {{"empireVeteranKit", 1}};
        model["upgrades"]["troop"] = {{"empireRanger", 1}};
        // The kit's shards are keyed by its group, without a level, but the ranger's by the uid of
        // the shard itself.
        model["shards"] = {{"empireVeteranKit", kitShards}, {"shardRangerEmpire", rangerShards}};
    };
}

// The uid must name equipment that the content has, as the lookup is dereferenced; an unknown one
// does not come back as a refusal.
std::function<Rules::Verdict()> ResearchingEquipment(std::string uid) {
    return [=] {
        return Rules::CanResearchEquipment(GameRules::Content(), GameRules::Holdings(),
                                           *GameRules::Content().Equipment(uid));
    };
}

std::function<ICommand*()> ResearchEquipment(std::string uid) {
    return [=]() -> ICommand* {
        return New<EquipmentUpgradeStartCommand>(New<EquipmentUpgradeStartRequest>(std::string(LAB), uid));
    };
}

// Takes the group, such as empireVeteranKit, and not a level's uid such as empireVeteranKit2.
std::function<Rules::Verdict()> Activating(std::string group) {
    return [=] { return Rules::CanActivateEquipment(GameRules::Content(), GameRules::Holdings(), group); };
}

std::function<ICommand*()> Activate(std::string group) {
    return [=]() -> ICommand* { return New<ActivateEquipmentCommand>(New<EquipmentIdRequest>(group)); };
}

// The uid is that of the level to reach, so a ranger held at level 1 is asked about as
// empireRanger2.
std::function<Rules::Verdict()> ResearchingUnit(std::string uid) {
    return [=] {
        return Rules::CanResearchUnit(GameRules::Content(), GameRules::Holdings(), *GameRules::Content().Unit(uid));
    };
}

std::function<ICommand*()> ResearchUnit(std::string uid) {
    return [=]() -> ICommand* {
        return New<DeployableUpgradeStartCommand>(New<DeployableUpgradeStartRequest>(std::string(LAB), uid));
    };
}

// The training rows add nothing to the saved state, so the building that BARRACKS names has to be
// there already.
void AsANewPlayerHasIt(Model&) {}

constexpr const char* BARRACKS = "bld_7";

// The rule is given the barracks by uid while the command names it by key, so empireBarracks1 has
// to match what stands at bld_7.
std::function<Rules::Verdict()> Training(std::string uid) {
    return [=] {
        const Rules::Content& content = GameRules::Content();
        return Rules::CanTrain(content, GameRules::Holdings(), *content.Unit(uid),
                               *content.Building("empireBarracks1"));
    };
}

std::function<ICommand*()> Train(std::string uid) {
    return [=]() -> ICommand* {
        return New<DeployableStartContractCommand>(New<DeployableContractRequest>(std::string(BARRACKS), uid, 1));
    };
}

constexpr const char* TRAP = "trap";

// A creature trap, armed, at the fourth headquarters that it needs.
void WithATrap(Model& model) {
    SetUid(model, "bld_1", "empireHQ4");
    model["map"]["buildings"].push_back(
        {{"key", TRAP}, {"uid", "empireCreatureTrap1"}, {"x", -12}, {"z", 12}, {"currentStorage", 1}});
}

// Judged against the same trap uid that WithATrap places; change one and the other must follow, or
// rule and command speak of different traps.
std::function<Rules::Verdict()> Capturing(std::string uid) {
    return [=] {
        const Rules::Content& content = GameRules::Content();
        return Rules::CanCapture(content, GameRules::Holdings(), *content.Unit(uid),
                                 *content.Building("empireCreatureTrap1"));
    };
}

std::function<ICommand*()> Capture(std::string uid) {
    return [=]() -> ICommand* {
        return New<BuildingCreatureCaptureStartCommand>(
            New<BuildingCreatureCaptureStartRequest>(std::string(TRAP), uid));
    };
}

// Refusals sit next to an accepted order that differs in one input, so that this input decides.
// Workshops(2, 20, 0) lets the kit reach level 2, while 19 shards or an armory of level 1 does
// not; the ranger passes with 15 shards and fails with 14. The rows for the kit's levels 3 and 1
// raise the armory to 3 and the shards to 100, which leaves the order of levels as the point in
// question. Keep these margins when the content's costs change.
const bool UNIT_ROWS = AddParityRows({
    // A trap's capture: a creature of the player's side.
    {"TheTrapsCreature", ServerAction::PLAYER_BUILDING_CAPTURE, WithATrap, Capturing("empireRavager1"),
     Capture("empireRavager1")},
    {"TheOtherSidesCreature", ServerAction::PLAYER_BUILDING_CAPTURE, WithATrap, Capturing("rovuzRavager1"),
     Capture("rovuzRavager1"), false},
    // Training: the units of the player's side.
    {"ARiflemanAtTheBarracks", ServerAction::PLAYER_DEPLOYABLE_TRAIN, AsANewPlayerHasIt, Training("empireRifleman1"),
     Train("empireRifleman1")},
    {"TheOtherSidesRiflemanAtTheBarracks", ServerAction::PLAYER_DEPLOYABLE_TRAIN, AsANewPlayerHasIt,
     Training("rovuzRifleman1"), Train("rovuzRifleman1"), false},
    // Researching equipment: the next level only, with its shards, at the armory's level.
    {"TheKitsNextLevel", ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, Workshops(2, 20, 0),
     ResearchingEquipment("empireVeteranKit2"), ResearchEquipment("empireVeteranKit2")},
    {"TheKitsLevelAfterNext", ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, Workshops(3, 100, 0),
     ResearchingEquipment("empireVeteranKit3"), ResearchEquipment("empireVeteranKit3"), false},
    {"TheKitsLevelHeld", ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, Workshops(3, 100, 0),
     ResearchingEquipment("empireVeteranKit1"), ResearchEquipment("empireVeteranKit1"), false},
    {"TheKitsNextLevelWithoutItsShards", ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, Workshops(2, 19, 0),
     ResearchingEquipment("empireVeteranKit2"), ResearchEquipment("empireVeteranKit2"), false},
    {"TheKitsNextLevelBelowItsArmory", ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, Workshops(1, 20, 0),
     ResearchingEquipment("empireVeteranKit2"), ResearchEquipment("empireVeteranKit2"), false},
    // Switching equipment on: only what the player has.
    {"TheKitHeld", ServerAction::PLAYER_EQUIPMENT_ACTIVATE, Workshops(1, 0, 0), Activating("empireVeteranKit"),
     Activate("empireVeteranKit")},
    {"GunsNeverHad", ServerAction::PLAYER_EQUIPMENT_ACTIVATE, Workshops(1, 0, 0), Activating("empireSkimmerGuns"),
     Activate("empireSkimmerGuns"), false},
    // Researching a unit: with the shards that pay for it, and of the player's side.
    {"TheRangersNextLevel", ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, Workshops(1, 0, 15),
     ResearchingUnit("empireRanger2"), ResearchUnit("empireRanger2")},
    {"TheRangersNextLevelWithoutItsShards", ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, Workshops(1, 0, 14),
     ResearchingUnit("empireRanger2"), ResearchUnit("empireRanger2"), false},
    {"TheOtherSidesRifleman", ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, Workshops(1, 0, 0),
     ResearchingUnit("rovuzRifleman2"), ResearchUnit("rovuzRifleman2"), false},
});

}  // namespace

}  // namespace kelvos
