/*
 * Gathers what a battle needs to start into one BattleInitializationData, with a factory for each
 * way a battle can come about: a PvP target, a defensive or attacking mission, a plain battle
 * type, a squad war opponent or buff base, or a replay. Live factories start from the defaults of
 * CreateEmpty, directly or through another factory, and overwrite them, so the order of
 * assignments matters. They read the current player from the services as the attacker, or as the
 * defender in a defensive mission. A replay skips those defaults and takes both sides, their
 * forces and the loot from the stored record and entry.
 */
#include "game/battle/BattleInitializationData.h"

#include "game/battle/defense/DefenseWave.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/record/BattleRecord.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/BattleEntry.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/values/CombatEncounter.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

namespace {

// Leaves the ratings and the guild id unset; factories that need them fill them in on the new
// object.
BattleParticipant* CurrentPlayerParticipant() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return New<BattleParticipant>(player->PlayerId, player->PlayerName(), player->Faction());
}

// The one text serves as both id and name. The faction stays Invalid unless a caller sets it, as
// the buff base factory does.
BattleParticipant* ComputerParticipant(const std::string& name) {
    return New<BattleParticipant>(name, name, FactionType::Invalid);
}

BattleInitializationData::CreatureTraps CurrentPlayerCreatureTraps() {
    const std::vector<CreatureTrapData*> traps = Service::CurrentPlayer->GetReadyCreatureTraps();
    return {traps.begin(), traps.end()};
}

// An empty string means that the player is in no squad.
std::string CurrentSquadId() {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    return squad ? squad->SquadID : std::string();
}

// A battle time of 0 means that the battle sets no length of its own, so the PvP duration applies.
int32_t BattleLengthOf(const BattleTypeVO* battle) {
    return battle->BattleTime() != 0 ? battle->BattleTime() : GameConstants::PVP_MATCH_DURATION;
}

// Contracts outside these four types leave their building enabled. Should two contracts name the
// same building key, the later one in the list wins.
DisabledBuildingMap BuildingsBeingWorkedOn(const PvpTarget* target) {
    constexpr std::array BUILDING_WORK = {ContractType::Build, ContractType::Upgrade, ContractType::BuildPrestige,
                                          ContractType::UpgradePrestige};
    DisabledBuildingMap disabled;
    for (const ContractTO* contract : target->Contracts) {
        if (Contains(BUILDING_WORK, contract->ContractType)) {
            const DeliveryType delivery = ContractUtils::GetDeliveryTypeForContractType(contract->ContractType);
            disabled[contract->BuildingKey] = New<Contract>(contract->Uid, delivery, 0, 0.0);
        }
    }
    return disabled;
}

// Maps to the player's running contracts themselves, where the PvP and replay versions create new
// ones.
DisabledBuildingMap OwnBuildingsBeingWorkedOn() {
    DisabledBuildingMap disabled;
    for (const KobitType workers : {KobitType::Construction, KobitType::Prestige}) {
        for (Contract* contract : Service::ISupportController->FindAllContractsThatConsumeKobits(workers)) {
            // Clearing jobs can turn up in this search as well, but they do not disable a
            // building.
            if (contract->DeliveryType != DeliveryType::ClearClearable) {
                disabled[contract->ContractTO->BuildingKey] = contract;
            }
        }
    }
    return disabled;
}

// A record keeps only the keys, so each building gets a stand-in contract.
DisabledBuildingMap RecordedDisabledBuildings(const BattleRecord* record) {
    DisabledBuildingMap disabled;
    for (const std::string& key : record->DisabledBuildings.value_or(std::vector<std::string>())) {
        // The building may be missing from the recorded map. Its key is still kept, and the
        // contract is then treated as a non-prestige one.
        const Building* building = record->CombatEncounter->map->GetBuildingByKey(key);
        const bool prestige = building && Service::StaticDataController->Get<BuildingTypeVO>(building->Uid)->Prestige();
        // The record does not tell building from upgrading, so an upgrade is assumed; the
        // building's type settles whether it is a prestige one.
        const DeliveryType delivery = prestige ? DeliveryType::UpgradeBuildingPrestige : DeliveryType::UpgradeBuilding;
        disabled[key] = New<Contract>("", delivery, 0, 0.0);
    }
    return disabled;
}

// Adds up the groups of the mission's waves by troop uid: 3 of a troop in one wave and 4 in the
// next give a count of 7.
CountMap CountTroopsOfWaves(const CampaignMissionVO* mission) {
    CountMap troops;
    for (const DefenseWave* wave : DefensiveBattleController::ParseWaves(mission->Waves())) {
        for (const DefenseTroopGroup* group : wave->ParseGroups(mission->Uid(), 0)) {
            troops[group->TroopUid] += group->Quantity;
        }
    }
    return troops;
}

// A base without an owner counts as Smuggler. Otherwise the owner's id is compared with the two
// squads of the current war, and an owner that is neither gives Invalid.
FactionType FactionHolding(const SquadWarBuffBaseData* buffBase) {
    if (buffBase->OwnerId.empty()) {
        return FactionType::Smuggler;
    }
    for (const SquadWarSquadType side : {SquadWarSquadType::OPPONENT_SQUAD, SquadWarSquadType::PLAYER_SQUAD}) {
        const SquadWarSquadData* squad = Service::SquadController->WarManager->GetSquadData(side);
        // GetSquadData may return null for a side, hence the test before the comparison.
        if (squad && squad->SquadId == buffBase->OwnerId) {
            return squad->Faction;
        }
    }
    return FactionType::Invalid;
}

}  // namespace

// Gives both sides a deployment object, so later code can write through those pointers at once.
// The length and the victory conditions are fallbacks for factories whose source has none.
BattleInitializationData* BattleInitializationData::CreateEmpty(kelvos::BattleType type) {
    auto* data = New<BattleInitializationData>();
    data->BattleType = type;
    data->AttackerDeployableData = BattleDeploymentData::CreateEmpty();
    data->DefenderDeployableData = BattleDeploymentData::CreateEmpty();
    data->BattleLength = GameConstants::PVP_MATCH_DURATION;
    const std::vector<ConditionVO*> conditions = Service::VictoryConditionController->GetDefaultConditions();
    data->VictoryConditions.assign(conditions.begin(), conditions.end());
    return data;
}

// Logs and returns null without a current player, or when the target, its map or its battle id is
// missing, so the caller has to test the result.
BattleInitializationData* BattleInitializationData::CreateFromPvpTargetData(kelvos::PvpTarget* target, bool isRevenge) {
    if (!Service::CurrentPlayer) {
        Service::Logger->Error("CreateFromPvpTargetData: Current player not set");
        return nullptr;
    }
    if (!target || !target->BaseMap || target->BattleId.empty()) {
        Service::Logger->Error("CreateFromPvpTargetData: Battle target not given");
        return nullptr;
    }
    BattleInitializationData* data = CreateEmpty(kelvos::BattleType::Pvp);
    data->RecordId = target->BattleId;
    data->PvpTarget = target;
    // Has to be set before the attacker's equipment is fetched below, since the valid equipment
    // depends on the planet.
    data->PlanetId = target->BaseMap->Planet->Uid();
    data->IsRevenge = isRevenge;
    data->AllowReplay = true;

    data->Attacker = CurrentPlayerParticipant();
    // CurrentPlayerParticipant leaves the ratings out; a PvP battle sets them for both sides.
    data->Attacker->AttackRating = Service::CurrentPlayer->AttackRating();
    data->Attacker->DefenseRating = Service::CurrentPlayer->DefenseRating();
    data->AttackerGuildTroopsAvailable = GetCurrentPlayerGuildTroops();
    data->AttackerEquipment = GetCurrentPlayerEquipment(data->PlanetId);
    data->AttackerCreatureTraps = CurrentPlayerCreatureTraps();

    data->Defender = New<BattleParticipant>(target->PlayerId, target->PlayerName, target->PlayerFaction);
    data->Defender->AttackRating = target->PlayerAttackRating;
    data->Defender->DefenseRating = target->PlayerDefenseRating;
    // The defender's forces come from the target, while the attacker's above were read from the
    // current player.
    data->DefenderGuildTroopsAvailable = target->GuildDonatedTroops;
    data->DefenderChampionsAvailable = target->Champions;
    data->DefenderEquipment = target->Equipment;
    data->DefenderCreatureTraps = target->CreatureTraps;
    data->DisabledBuildings = BuildingsBeingWorkedOn(target);

    data->LootCreditsAvailable = target->AvailableCredits;
    data->LootMaterialsAvailable = target->AvailableMaterials;
    data->LootContrabandAvailable = target->AvailableContraband;
    data->BuildingLootCreditsMap = target->BuildingLootCreditsMap;
    data->BuildingLootMaterialsMap = target->BuildingLootMaterialsMap;
    data->BuildingLootContrabandMap = target->BuildingLootContrabandMap;
    return data;
}

BattleInitializationData* BattleInitializationData::CreateFromDefensiveCampaignMissionVO(
    const std::string& missionUid) {
    return CreateFromDefensiveCampaignMissionVO(Service::StaticDataController->Get<CampaignMissionVO>(missionUid));
}

// The roles are reversed here: the computer attacks with the troops of the mission's waves, and
// the player defends the home base.
BattleInitializationData* BattleInitializationData::CreateFromDefensiveCampaignMissionVO(CampaignMissionVO* mission) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    BattleInitializationData* data = CreateEmpty(kelvos::BattleType::PveDefend);
    data->TakeGoalsAndMusicFrom(mission);
    data->PlanetId = player->Map->Planet->Uid();
    data->Attacker = ComputerParticipant(mission->OpponentName());
    // Writes into the empty deployment object that CreateEmpty made, so the attacker has no other
    // kind of unit.
    data->AttackerDeployableData->TroopData = CountTroopsOfWaves(mission);

    data->Defender = CurrentPlayerParticipant();
    // A raid defense allows several heroes whatever the battle record says; for other missions the
    // record decides below.
    data->AllowMultipleHeroDeploys = mission->IsRaidDefense();
    // A mission without a map keeps the default length and an empty set of defending units.
    if (!mission->Map().empty()) {
        data->BattleVO = Service::StaticDataController->Get<BattleTypeVO>(mission->Map());
        data->AllowMultipleHeroDeploys = data->AllowMultipleHeroDeploys || data->BattleVO->MultipleHeroDeploys();
        data->OverrideDeployables = data->BattleVO->OverridePlayerUnits();
        data->BattleLength = BattleLengthOf(data->BattleVO);
        // The battle record is itself deployment data, so it can be passed directly. Copying it
        // keeps changes made during the battle out of the static data.
        data->DefenderDeployableData = BattleDeploymentData::Copy(data->BattleVO);
    }
    // Squad troops help only in a raid defense, and only while the raid controller allows it.
    if (mission->IsRaidDefense() && Service::RaidDefenseController->SquadTroopDeployAllowed()) {
        data->DefenderGuildTroopsAvailable = GetCurrentPlayerGuildTroops();
    }
    data->DefenderEquipment = GetCurrentPlayerEquipment(data->PlanetId);
    data->DefenderCreatureTraps = CurrentPlayerCreatureTraps();
    data->DisabledBuildings = OwnBuildingsBeingWorkedOn();

    // The player's current holdings are what the attacker can loot.
    data->LootCreditsAvailable = player->CurrentCreditsAmount();
    data->LootMaterialsAvailable = player->CurrentMaterialsAmount();
    data->LootContrabandAvailable = player->CurrentContrabandAmount();
    return data;
}

// Also the base for the mission and buff base factories, which replace the battle type and add
// equipment. Taken alone, it keeps the default victory conditions and gives the attacker the units
// listed in the battle record.
BattleInitializationData* BattleInitializationData::CreateFromBattleTypeVO(const std::string& battleUid) {
    auto* battle = Service::StaticDataController->Get<BattleTypeVO>(battleUid);
    BattleInitializationData* data = CreateEmpty(kelvos::BattleType::PveFue);
    data->BattleVO = battle;
    data->Attacker = CurrentPlayerParticipant();
    data->Defender = ComputerParticipant(battle->DefenderId());
    data->AttackerDeployableData = BattleDeploymentData::Copy(battle);
    data->PlanetId = battle->Planet();
    data->BattleLength = BattleLengthOf(battle);
    data->AllowReplay = true;
    data->DefenseEncounterProfile = battle->EncounterProfile();
    data->BattleScript = battle->BattleScript();
    // Present but empty: no building starts out disabled.
    data->DisabledBuildings.emplace();
    return data;
}

// Fights the mission on its own map; CreateFromCampaignMissionAndBattle lets the caller choose
// another battle.
BattleInitializationData* BattleInitializationData::CreateFromCampaignMissionVO(const std::string& missionUid) {
    return CreateFromCampaignMissionAndBattle(missionUid,
                                              Service::StaticDataController->Get<CampaignMissionVO>(missionUid)->Map());
}

// Builds the battle first and then lays the mission over it, so the mission's goals replace the
// default ones and the type changes from PveFue to PveAttack.
BattleInitializationData* BattleInitializationData::CreateFromCampaignMissionAndBattle(const std::string& missionUid,
                                                                                       const std::string& battleUid) {
    auto* mission = Service::StaticDataController->Get<CampaignMissionVO>(missionUid);
    BattleInitializationData* data = CreateFromBattleTypeVO(battleUid);
    data->BattleType = kelvos::BattleType::PveAttack;
    data->TakeGoalsAndMusicFrom(mission);
    data->AllowMultipleHeroDeploys = data->BattleVO->MultipleHeroDeploys();
    data->OverrideDeployables = data->BattleVO->OverridePlayerUnits();
    // Takes back the permission that CreateFromBattleTypeVO has just given.
    data->AllowReplay = false;
    // Relies on the planet that CreateFromBattleTypeVO took from the battle record.
    data->AttackerEquipment = GetCurrentPlayerEquipment(data->PlanetId);
    data->AttackerCreatureTraps = CurrentPlayerCreatureTraps();

    const CampaignProgress* progress = Service::CurrentPlayer->CampaignProgress;
    // Offers what is left of the mission's loot for this player, not the full amount.
    data->LootCreditsAvailable = progress->GetMissionLootCreditsRemaining(mission);
    data->LootMaterialsAvailable = progress->GetMissionLootMaterialsRemaining(mission);
    data->LootContrabandAvailable = progress->GetMissionLootContrabandRemaining(mission);
    return data;
}

// The squad war counterpart of CreateFromPvpTargetData. It sets guild ids and war buffs for both
// sides, but assigns no ratings, loot or disabled buildings.
BattleInitializationData* BattleInitializationData::CreateFromMemberWarData(
    SquadMemberWarData* memberWarData, SharedCounts donatedSquadTroops, SharedCounts champions, FactionType faction,
    const std::string& participantSquadId, const Uids& equipment, const CreatureTraps& creatureTraps) {
    const SquadWarManager* war = Service::SquadController->WarManager;
    BattleInitializationData* data = CreateEmpty(kelvos::BattleType::PvpAttackSquadWar);
    data->MemberWarData = memberWarData;
    data->PlanetId = memberWarData->BaseMap->Planet->Uid();
    data->AllowReplay = true;

    data->Attacker = CurrentPlayerParticipant();
    // Must come before the war buffs are fetched, because they are looked up by this id.
    data->Attacker->GuildId = CurrentSquadId();
    data->AttackerGuildTroopsAvailable = GetCurrentPlayerGuildTroops();
    data->AttackerWarBuffs = war->GetBuffBasesOwnedBySquad(data->Attacker->GuildId);
    data->AttackerEquipment = GetCurrentPlayerEquipment(data->PlanetId);
    data->AttackerCreatureTraps = CurrentPlayerCreatureTraps();

    data->Defender = New<BattleParticipant>(memberWarData->SquadMemberId, memberWarData->SquadMemberName, faction);
    data->Defender->GuildId = participantSquadId;
    // Both maps were passed by value, so they can be moved; the parameters are empty from here on.
    data->DefenderGuildTroopsAvailable = std::move(donatedSquadTroops);
    data->DefenderChampionsAvailable = std::move(champions);
    data->DefenderWarBuffs = war->GetBuffBasesOwnedBySquad(participantSquadId);
    data->DefenderEquipment = equipment;
    data->DefenderCreatureTraps = creatureTraps;
    return data;
}

// Lays the squad's contribution over a plain battle: guild troops, war buffs and equipment for the
// attacker. Replay stays allowed, as CreateFromBattleTypeVO set it.
BattleInitializationData* BattleInitializationData::CreateBuffBaseBattleFromBattleTypeVO(
    const std::string& battleUid, SquadWarBuffBaseData* buffBaseData) {
    BattleInitializationData* data = CreateFromBattleTypeVO(battleUid);
    data->BattleType = kelvos::BattleType::PveBuffBase;
    data->Attacker->GuildId = CurrentSquadId();
    data->AttackerGuildTroopsAvailable = GetCurrentPlayerGuildTroops();
    data->AttackerWarBuffs = Service::SquadController->WarManager->GetBuffBasesOwnedBySquad(data->Attacker->GuildId);
    data->AttackerEquipment = GetCurrentPlayerEquipment(data->PlanetId);
    // Replaces the Invalid faction that ComputerParticipant gave the defender with that of whoever
    // holds the base.
    data->Defender->PlayerFaction = FactionHolding(buffBaseData);
    return data;
}

// The mission's goals go on last, because they replace the default victory conditions set further
// down the chain.
BattleInitializationData* BattleInitializationData::CreateBuffBaseBattleFromCampaignMissionVO(
    CampaignMissionVO* mission, SquadWarBuffBaseData* buffBaseData) {
    BattleInitializationData* data = CreateBuffBaseBattleFromBattleTypeVO(mission->Map(), buffBaseData);
    data->TakeGoalsAndMusicFrom(mission);
    return data;
}

BattleInitializationData* BattleInitializationData::CreateFromReplay(BattleRecord* battleRecord,
                                                                     BattleEntry* battleEntry) {
    // Made without CreateEmpty on purpose: the recorded conditions are appended below, and default
    // ones already in the list would be added to them.
    auto* data = New<BattleInitializationData>();
    data->IsReplay = true;
    data->RecordId = battleRecord->RecordId;
    data->BattleType = battleRecord->BattleType;
    data->PlanetId = battleRecord->PlanetId;
    data->BattleLength = battleRecord->BattleLength;
    data->DefenseEncounterProfile = battleRecord->DefenseEncounterProfile;
    data->BattleScript = battleRecord->BattleScript;
    data->DisabledBuildings = RecordedDisabledBuildings(battleRecord);
    // A record without the list gives no victory conditions.
    for (const std::string& uid : battleRecord->victoryConditionsUids.value_or(Uids())) {
        data->VictoryConditions.emplace_back(Service::StaticDataController->Get<ConditionVO>(uid));
    }
    // An absent uid and an empty one are treated alike, and neither is looked up.
    if (const std::string uid = battleRecord->failureConditionUid.value_or(""); !uid.empty()) {
        data->FailureCondition = Service::StaticDataController->Get<ConditionVO>(uid);
    }
    // The two sides come from the entry, as do the loot results in TakeLootFrom; the other values
    // are the record's.
    data->Attacker = battleEntry->Attacker;
    data->Defender = battleEntry->Defender;
    data->TakeForcesFrom(battleRecord);
    data->TakeLootFrom(battleRecord, battleEntry);
    return data;
}

// Restores both sides' forces. Lists that the record lacks become empty, while guild troops and
// champions are assigned as they stand.
void BattleInitializationData::TakeForcesFrom(const BattleRecord* record) {
    // Missions take this flag from their battle record; a replay sets it in every case, because
    // its units are the recorded ones.
    OverrideDeployables = true;
    // Copy turns a missing deployment into an empty one and keeps the record unchanged while the
    // replay uses up its units.
    AttackerDeployableData = BattleDeploymentData::Copy(record->AttackerDeploymentData);
    AttackerGuildTroopsAvailable = record->AttackerGuildTroops;
    AttackerWarBuffs = record->AttackerWarBuffs.value_or(Uids());
    AttackerEquipment = record->AttackerEquipment.value_or(Uids());
    AttackerCreatureTraps = record->AttackerCreatureTraps.value_or(CreatureTraps());

    DefenderDeployableData = BattleDeploymentData::Copy(record->DefenderDeploymentData);
    DefenderGuildTroopsAvailable = record->DefenderGuildTroops;
    DefenderChampionsAvailable = record->DefenderChampions;
    DefenderWarBuffs = record->DefenderWarBuffs.value_or(Uids());
    DefenderEquipment = record->DefenderEquipment.value_or(Uids());
    DefenderCreatureTraps = record->DefenderCreatureTraps.value_or(CreatureTraps());
}

// Combines two sources: the record knows what could be looted at the start, the entry what was
// earned and deducted in the end.
void BattleInitializationData::TakeLootFrom(const BattleRecord* record, const BattleEntry* entry) {
    LootCreditsAvailable = record->LootCreditsAvailable;
    LootMaterialsAvailable = record->LootMaterialsAvailable;
    LootContrabandAvailable = record->LootContrabandAvailable;
    BuildingLootCreditsMap = record->BuildingLootCreditsMap;
    BuildingLootMaterialsMap = record->BuildingLootMaterialsMap;
    BuildingLootContrabandMap = record->BuildingLootContrabandMap;
    LootCreditsEarned = entry->LootCreditsEarned;
    LootMaterialsEarned = entry->LootMaterialsEarned;
    LootContrabandEarned = entry->LootContrabandEarned;
    LootCreditsDeducted = entry->LootCreditsDeducted;
    LootMaterialsDeducted = entry->LootMaterialsDeducted;
    LootContrabandDeducted = entry->LootContrabandDeducted;
}

// Replaces the whole list of victory conditions, so defaults from CreateEmpty are gone even if the
// mission lists none. It must therefore run after the factory that supplies those defaults.
void BattleInitializationData::TakeGoalsAndMusicFrom(CampaignMissionVO* mission) {
    MissionUid = mission->Uid();
    BattleMusic = mission->BattleMusic();
    AmbientMusic = mission->AmbientMusic();
    VictoryConditions = mission->Conditions();
    // Skips the lookup for a mission that names no failure condition, leaving the field as it was.
    if (!mission->FailureCondition().empty()) {
        FailureCondition = Service::StaticDataController->Get<ConditionVO>(mission->FailureCondition());
    }
}

// The result depends on the planet, so callers set PlanetId before they ask for it.
BattleInitializationData::Uids BattleInitializationData::GetCurrentPlayerEquipment(const std::string& planetId) {
    return ArmoryUtils::GetValidEquipment(Service::CurrentPlayer, Service::StaticDataController, planetId);
}

// Adds donations up by troop type: 2 and 3 of the same troop from two donations give 5. Each call
// builds a new map, so a battle can use it up without touching the squad's own list, and with no
// donations the map is empty, not null.
SharedCounts BattleInitializationData::GetCurrentPlayerGuildTroops() {
    auto troops = std::make_shared<CountMap>();
    for (const SquadDonatedTroop* donated : Service::SquadController->StateManager->Troops) {
        (*troops)[donated->TroopUid] += donated->GetTotalAmount();
    }
    return troops;
}

}  // namespace kelvos
