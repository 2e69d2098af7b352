/*
 * Sets the board up for a fight from the data in currentBattle: loot, starting health, garrisons,
 * scripted story actions, champion platforms, traps, disabled buildings and shields.
 * PrepareWorldForBattle runs these steps in a fixed order and ends by firing the load triggers, so
 * whatever registers one has to run earlier. Garrisons and battle scripts arrive as text, with '|'
 * between entries and ',' between fields; entries are matched to buildings on the board and become
 * triggers in the shared CombatTriggerManager. An entry with too few fields is logged and skipped,
 * and the battle still starts. The trigger for squad troops is set up by a separate method that
 * PrepareWorldForBattle does not call.
 */
#include "game/battle/BattleController.h"

#include "game/battle/CurrentBattle.h"
#include "game/battle/LootController.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/battle/triggers/DefendedBuildingCombatTrigger.h"
#include "game/battle/triggers/ICombatTrigger.h"
#include "game/battle/triggers/StoryActionCombatTrigger.h"
#include "game/board/ChampionController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/BattleScriptRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

constexpr std::string_view DEATH_TRIGGER = "onDeath";
constexpr std::string_view AREA_TRIGGER = "proximity";
constexpr std::string_view LOAD_TRIGGER = "onLoad";
constexpr std::string_view TROOP_DEPLOY_TRIGGER = "onTroopDeploy";
// Used when a garrison entry leaves its last field out, leaves it empty or gives it as 0.
constexpr uint32_t DEFAULT_LAST_DITCH_SECONDS = 90;

// "building,trigger,troop,count,leashed,stagger[,last-ditch seconds]"
struct GarrisonEntry {
    std::string buildingUid;
    CombatTriggerType trigger = CombatTriggerType::Death;
    std::string troopUid;
    int32_t count = 0;
    bool leashed = false;
    uint32_t stagger = 0;
    // Not 0 once parsed, since ParseGarrisonEntry puts the default in its place.
    uint32_t lastDitchSeconds = 0;
};

// A word other than the two tested gives Death, so "onDeath" needs no test of its own. The
// comparison is exact: "OnLoad" also comes out as Death.
CombatTriggerType ParseTriggerWord(std::string_view word) {
    if (word == AREA_TRIGGER) {
        return CombatTriggerType::Area;
    }
    return word == LOAD_TRIGGER ? CombatTriggerType::Load : CombatTriggerType::Death;
}

// Returns nullopt when a required field is missing or a number cannot be parsed. For example
// "b1,proximity,t1,4,TRUE,500" gives an Area trigger, 4 leashed troops, a stagger of 500 and a
// last-ditch time of 90; with ",30" appended, that time is 30.
std::optional<GarrisonEntry> ParseGarrisonEntry(const std::string& text) {
    enum Field : size_t { BUILDING, TRIGGER, TROOP, COUNT, LEASHED, STAGGER, LAST_DITCH };
    const std::vector<std::string> fields = Text::Split(text, ',');
    // The enum values are positions, so the size must exceed STAGGER, which is 5: six fields are
    // the minimum.
    if (fields.size() <= STAGGER) {
        return std::nullopt;
    }
    const std::optional<int32_t> count = ParseInt(fields[COUNT]);
    const std::optional<uint32_t> stagger = ParseUInt(fields[STAGGER]);
    // A last field that is there but empty is as good as absent.
    const bool hasLastDitch = fields.size() > LAST_DITCH && !Text::Trim(fields[LAST_DITCH]).empty();
    // An absent field becomes 0 and not nullopt, so that nullopt here can only mean a failed
    // parse.
    const std::optional<uint32_t> lastDitch = hasLastDitch ? ParseUInt(fields[LAST_DITCH]) : 0u;
    if (!count || !stagger || !lastDitch) {
        return std::nullopt;
    }
    // The leashed field is lowered before the comparison, so "TRUE" counts; another word reads as
    // false and does not reject the entry.
    return GarrisonEntry{.buildingUid = fields[BUILDING],
                         .trigger = ParseTriggerWord(fields[TRIGGER]),
                         .troopUid = fields[TROOP],
                         .count = *count,
                         .leashed = Text::ToLower(fields[LEASHED]) == "true",
                         .stagger = *stagger,
                         .lastDitchSeconds = *lastDitch != 0 ? *lastDitch : DEFAULT_LAST_DITCH_SECONDS};
}

// Compares type records by pointer, which relies on buildings of one type sharing the record that
// Get returns. The result has one element per matching building and is empty if none stands on the
// board.
std::vector<SmartEntity*> BuildingsWithUid(const std::string& uid) {
    const BuildingTypeVO* type = Service::StaticDataController->Get<BuildingTypeVO>(uid);
    std::vector<SmartEntity*> buildings;
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (building->BuildingComp->BuildingType == type) {
            buildings.push_back(building);
        }
    }
    return buildings;
}

// Stops at the first match, so with several buildings of the type the order of the node list
// decides. Returns null if there is none; both callers test for that.
SmartEntity* FirstBuildingOfType(BuildingType type) {
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (building->BuildingComp->BuildingType->Type() == type) {
            return building;
        }
    }
    return nullptr;
}

// "owner,trigger,story action"
void RegisterScriptEntry(const std::string& entry, const std::string& scriptUid) {
    enum Field : size_t { OWNER, TRIGGER, STORY_ACTION };
    const std::vector<std::string> fields = Text::Split(entry, ',');
    if (fields.size() <= STORY_ACTION) {
        Service::Logger->ErrorFormat("Battle script {0} has a malformed entry: {1}", scriptUid, entry);
    } else if (fields[TRIGGER] == TROOP_DEPLOY_TRIGGER) {
        // The owner text goes to this trigger as it is, with no search for a building.
        Service::CombatTriggerManager->RegisterTrigger(
            New<StoryActionCombatTrigger>(fields[OWNER], fields[STORY_ACTION]));
    } else if (fields[TRIGGER] == LOAD_TRIGGER) {
        // The word is refused here although garrison entries may use it.
        Service::Logger->ErrorFormat(
            "Load triggers are not allowed in battle scripts.  Please use the intro story hook for script {0} instead",
            scriptUid);
    } else if (fields[TRIGGER] == DEATH_TRIGGER || fields[TRIGGER] == AREA_TRIGGER) {
        // Registers one trigger per building of the owner's type: three such buildings on the
        // board give three triggers for the same story action, and no such building gives none.
        for (SmartEntity* building : BuildingsWithUid(fields[OWNER])) {
            Service::CombatTriggerManager->RegisterTrigger(
                New<StoryActionCombatTrigger>(building, ParseTriggerWord(fields[TRIGGER]), fields[STORY_ACTION]));
        }
    }
}

}  // namespace

// currentBattle must be set before this call, because the steps read it without a check.
void BattleController::PrepareWorldForBattle() {
    // InitializeLoot overwrites the pointer, so a controller left from an earlier battle has to be
    // destroyed first.
    DeinitializeLoot();
    InitializeLoot();
    SetInitialHealth();
    AddDefendingTroops();
    AddBattleScript();
    Service::ChampionController->RegisterChampionPlatforms(currentBattle);
    Service::TrapController->RegisterTraps(currentBattle);
    PrepareDisabledBuildings();
    Service::ShieldController->PrepareShieldsForBattle();
    // Must stay last. AddDefendingTroops may have registered "onLoad" garrisons, which this call
    // can reach only if they already exist, and by now traps, disabled buildings and shields are
    // in place too.
    Service::CombatTriggerManager->ExecuteLoadTriggers();
}

void BattleController::InitializeLoot() {
    const CurrentBattle* battle = currentBattle;
    // The namespace is spelled out because the member of the same name hides the class here.
    LootController = New<kelvos::LootController>();
    // get() hands over plain pointers, so no share in the ownership of the maps goes with them; a
    // map that the battle lacks arrives as null.
    LootController->Initialize(battle->LootCreditsAvailable, battle->LootMaterialsAvailable,
                               battle->LootContrabandAvailable, battle->BuildingLootCreditsMap.get(),
                               battle->BuildingLootMaterialsMap.get(), battle->BuildingLootContrabandMap.get());
}

// Does nothing without a controller, as before a first battle. Clearing the pointer keeps a second
// call from destroying the same controller twice.
void BattleController::DeinitializeLoot() {
    if (LootController) {
        LootController->Destroy();
        LootController = nullptr;
    }
}

// Sums once and stores the result twice, so the two values start out equal.
void BattleController::SetInitialHealth() {
    currentBattle->InitialHealth = SumBuildingHealth();
    currentBattle->CurrentHealth = currentBattle->InitialHealth;
}

// An empty profile uid is the ordinary case of a battle without garrisons and passes silently,
// while a uid that leads to no record or to an empty group string is logged.
void BattleController::AddDefendingTroops() {
    const std::string& profileUid = currentBattle->DefenseEncounterProfile;
    if (profileUid.empty()) {
        return;
    }
    const auto* profile = Service::StaticDataController->GetOptional<EncounterProfileVO>(profileUid);
    if (!profile || profile->GroupString().empty()) {
        Service::Logger->ErrorFormat("Battle {0} has an invalid encounter profile {1}", currentBattle->BattleUid,
                                     profileUid);
        return;
    }
    for (const std::string& text : Text::Split(profile->GroupString(), '|')) {
        const std::optional<GarrisonEntry> entry = ParseGarrisonEntry(text);
        if (!entry) {
            Service::Logger->ErrorFormat("Encounter profile {0} has a malformed entry: {1}", profileUid, text);
            // Costs just this entry; the others in the profile are still registered.
            continue;
        }
        // The count applies per building, not per entry: with a count of 5 and two matching
        // buildings, each gets its own trigger for 5 troops.
        for (SmartEntity* building : BuildingsWithUid(entry->buildingUid)) {
            auto* troop = Service::StaticDataController->Get<TroopTypeVO>(entry->troopUid);
            Service::CombatTriggerManager->RegisterTrigger(
                New<DefendedBuildingCombatTrigger>(building, entry->trigger, true, troop, entry->count, entry->leashed,
                                                   entry->stagger, entry->lastDitchSeconds));
        }
    }
}

// Treats empty and invalid uids as AddDefendingTroops does. Faults in single entries are dealt
// with in RegisterScriptEntry, so the loop carries on past them.
void BattleController::AddBattleScript() {
    const std::string& scriptUid = currentBattle->BattleScript;
    if (scriptUid.empty()) {
        return;
    }
    const auto* script = Service::StaticDataController->GetOptional<BattleScriptVO>(scriptUid);
    if (!script || script->Scripts().empty()) {
        Service::Logger->ErrorFormat("Battle {0} has an invalid battle script {1}", currentBattle->BattleUid,
                                     scriptUid);
        return;
    }
    for (const std::string& entry : Text::Split(script->Scripts(), '|')) {
        RegisterScriptEntry(entry, scriptUid);
    }
}

// Looks buildings up by key and not by type, so another building of the same type stays enabled. A
// key without a building on the board has no effect, and an absent map means the same as an empty
// one.
void BattleController::PrepareDisabledBuildings() {
    if (!currentBattle->DisabledBuildings) {
        return;
    }
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (const Ref<Contract>* contract =
                Find(*currentBattle->DisabledBuildings, building->BuildingComp->BuildingTO->Key)) {
            Service::ISupportController->DisableBuilding(building, *contract);
        }
    }
}

// A result of -1 means that no headquarters is on the board, so test for it before using the
// result as a level.
int32_t BattleController::GetHQLevelOfDefender() const {
    const SmartEntity* headquarters = FirstBuildingOfType(BuildingType::HQ);
    return headquarters ? headquarters->BuildingComp->BuildingType->Lvl() : -1;
}

// Registers one Area trigger per troop type with a count of at least 1: counts of 3 for one type
// and 0 for another give a single trigger for 3 troops. Without a squad building or a troop map it
// does nothing.
void BattleController::SetupSquadBuildingTrigger() {
    SmartEntity* squadBuilding = FirstBuildingOfType(BuildingType::Squad);
    if (!squadBuilding || !currentBattle->DefenderGuildTroopsAvailable) {
        return;
    }
    const auto stagger = static_cast<uint32_t>(GameConstants::SQUAD_TROOP_DEPLOY_STAGGER);
    for (const auto& [uid, count] : *currentBattle->DefenderGuildTroopsAvailable) {
        auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
        if (!troop) {
            Service::Logger->ErrorFormat("The defender has squad troops of an unknown type: {0}", uid);
        } else if (count >= 1) {
            // Squad troops are leashed and take the effectively-never time where a garrison entry
            // would fall back on 90 seconds. They share the one stagger from the game constants.
            Service::CombatTriggerManager->RegisterTrigger(
                New<DefendedBuildingCombatTrigger>(squadBuilding, CombatTriggerType::Area, false, troop, count, true,
                                                   stagger, ICombatTrigger::EFFECTIVELY_NEVER_SECONDS));
        }
    }
}

}  // namespace kelvos
