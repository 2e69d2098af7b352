/*
 * Translates the game's live objects into the plain data that the shared rules work on. Static
 * records become one Rules::Content, built on first use and cached, while player and board state
 * is copied into a new Rules::Holdings on each call. Buildings in the holdings point at their
 * level inside the cached content, so the content has to outlive them. HoldingsOf reads the
 * buildings from the board, whereas RecordedHoldings takes them from the player's saved map.
 */
#include "game/economy/GameRules.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TrapComponent.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/shared/CrateRules.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/GamePlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos::GameRules {

namespace {

// A record whose trap uid finds no trap gives false, as does a trap with another event type.
bool CatchesCreatures(const BuildingTypeVO* record) {
    const TrapTypeVO* trap = Service::StaticDataController->GetOptional<TrapTypeVO>(record->TrapUid());
    return trap && trap->EventType() == TrapEventType::CreatureSpecialAttack;
}

// Copies one building record into the rules' form. The record's SizeY becomes sizeZ, the second
// ground axis. Only a champion platform passes on its linked unit; other types get an empty
// string, so the field can't be mistaken for a champion. The trap lookup runs only for traps,
// since the type is tested first. Designated initializers must follow the order in which the
// struct declares its fields.
Rules::BuildingLevel LevelOf(const BuildingTypeVO* record) {
    return {.uid = record->Uid(),
            .group = record->UpgradeGroup(),
            .level = record->Lvl(),
            .isPrestige = record->Prestige(),
            .faction = record->Faction(),
            .type = record->Type(),
            .subType = record->SubType(),
            .currency = record->Currency(),
            .storeTab = record->StoreTab(),
            .maxQuantity = record->MaxQuantity(),
            .requirement = record->BuildingRequirement(),
            .requirement2 = record->BuildingRequirement2(),
            .unlockedByEvent = record->UnlockedByEvent(),
            .sizeX = record->SizeX(),
            .sizeZ = record->SizeY(),
            .champion = record->Type() == BuildingType::ChampionPlatform ? record->LinkedUnit() : std::string(),
            .storage = record->Storage(),
            .catchesCreatures = record->Type() == BuildingType::Trap && CatchesCreatures(record)};
}

// Serves troops and special attacks alike through their common interface. That interface is not
// asked for a troop type here, so the caller supplies it together with the starship flag.
Rules::UnitLevel LevelOf(const IDeployableVO* record, TroopType type, bool isStarship) {
    return {.uid = record->Uid(),
            .group = record->UpgradeGroup(),
            .level = record->Lvl(),
            .isPrestige = record->Prestige(),
            .faction = record->Faction(),
            .type = type,
            .isStarship = isStarship,
            .size = record->Size(),
            .requirement = record->BuildingRequirement(),
            .unlockedByEvent = record->UnlockedByEvent(),
            .shardUid = record->UpgradeShardUid(),
            .shards = record->UpgradeShardCount()};
}

Rules::EquipmentLevel LevelOf(const EquipmentVO* record) {
    return {.uid = record->Uid(),
            .group = record->UpgradeGroup(),
            .level = record->Lvl(),
            .faction = record->Faction(),
            .size = record->Size(),
            .planets = record->PlanetIDs(),
            .requirement = record->BuildingRequirement(),
            .shards = record->UpgradeShards()};
}

// Builds the whole rule content in one pass over the static records, then adds the game constants
// the rules need.
Rules::Content ContentOfRecords(StaticDataController& records) {
    Rules::Content content;
    for (const BuildingTypeVO* record : records.GetAll<BuildingTypeVO>()) {
        content.buildings.push_back(LevelOf(record));
    }
    for (const TroopTypeVO* record : records.GetAll<TroopTypeVO>()) {
        content.units.push_back(LevelOf(record, record->Type(), false));
        // Set after the push because the shared LevelOf sees only IDeployableVO; starships keep
        // the field's default.
        content.units.back().preventsDonation = record->PreventDonation();
    }
    for (const SpecialAttackTypeVO* record : records.GetAll<SpecialAttackTypeVO>()) {
        // Special attacks have no troop type, so they carry Invalid and are told apart by the
        // flag.
        content.units.push_back(LevelOf(record, TroopType::Invalid, true));
    }
    for (const EquipmentVO* record : records.GetAll<EquipmentVO>()) {
        content.equipment.push_back(LevelOf(record));
    }
    for (const TargetedBundleVO* record : records.GetAll<TargetedBundleVO>()) {
        // Start and end are turned into seconds from the epoch, while the duration is passed on as
        // the record has it.
        content.offers.push_back({.uid = record->Uid(),
                                  .start = CellReaders::SecondsFromEpoch(record->StartTime()),
                                  .end = CellReaders::SecondsFromEpoch(record->EndTime()),
                                  .duration = record->Duration()});
    }
    for (const PlanetVO* record : records.GetAll<PlanetVO>()) {
        // Planets not meant for players are left out, so the rules can't find them in this list.
        if (record->PlayerFacing()) {
            content.planets.push_back(record->Uid());
        }
    }
    content.relocationStars = GameConstants::StarsPerRelocation;
    content.crystalsPerRelocationStar = GameConstants::CrystalsPerRelocationStar;
    content.turretSwapHeadquarters = GameConstants::TURRET_SWAP_HQ_UNLOCK;
    content.secondIdentityHeadquarters = GameConstants::FACTION_FLIPPING_UNLOCK_LEVEL;
    content.raidsHeadquarters = GameConstants::RAIDS_HQ_UNLOCK_LEVEL;
    // Indexing comes last, once the lists are full; a row added afterwards would not be in the
    // index.
    content.Index();
    return content;
}

// The first matching state wins, so construction is reported ahead of upgrade and swap. Clearing
// has no job of its own in the rules and becomes Other, which still sets it apart from an idle
// building, reported as None.
Rules::BuildingJob JobOf(SmartEntity* building) {
    if (ContractUtils::IsBuildingConstructing(building)) {
        return Rules::BuildingJob::Construction;
    }
    if (ContractUtils::IsBuildingUpgrading(building)) {
        return Rules::BuildingJob::Upgrade;
    }
    if (ContractUtils::IsBuildingSwapping(building)) {
        return Rules::BuildingJob::Swap;
    }
    return ContractUtils::IsBuildingClearing(building) ? Rules::BuildingJob::Other : Rules::BuildingJob::None;
}

}  // namespace

const Rules::Content& Content() {
    StaticDataController& records = *Service::StaticDataController;
    // The cache sits on the static data controller instead of in a static variable, so it lives
    // and goes with the records it was built from. Clearing RulesContent makes the next call
    // rebuild it; references and building kinds taken from the old content must not be used after
    // that.
    if (!records.RulesContent) {
        records.RulesContent = std::make_shared<const Rules::Content>(ContentOfRecords(records));
    }
    return *records.RulesContent;
}

namespace {

// A mission counts only when it isn't locked, but a campaign counts as begun just by having an
// entry in the progress.
void AddCampaigns(const CampaignProgress& progress, Rules::Holdings& holdings) {
    for (const auto& [uid, mission] : progress.Missions) {
        if (!mission->Locked) {
            holdings.unlockedMissions.insert(uid);
        }
    }
    for (const auto& [uid, campaign] : progress.Campaigns) {
        holdings.begunCampaigns.insert(uid);
    }
}

// AddRelocation copies the raw star count without translating it, so the free relocation mark must
// have the same value on both sides. The build stops if they drift apart.
static_assert(CurrentPlayer::FREE_RELOCATION == Rules::FREE_RELOCATION, "the record and the rules read one mark");

// What a move to another planet reads of the current player.
void AddRelocation(const CurrentPlayer& current, Rules::Holdings& holdings) {
    holdings.unlockedPlanets = current.UnlockedPlanets;
    holdings.relocationStars = current.GetRawRelocationStarsCount();
    // Without a perk manager the discount is 0, which means the full price.
    holdings.relocationDiscount = Service::PerkManager ? Service::PerkManager->GetRelocationCostDiscount() : 0;
    holdings.crystals = current.CurrentCrystalsAmount();
}

}  // namespace

// Fills in the campaign fields alone; everything else keeps its default, so rules that need
// buildings or a faction can't be answered from this result.
Rules::Holdings CampaignsOf(const CampaignProgress& progress) {
    Rules::Holdings holdings;
    AddCampaigns(progress, holdings);
    return holdings;
}

// Collects what the rules may ask about a player. A null player is accepted and leaves the player
// fields at their defaults. The buildings are read from the board whoever is passed in, so they
// match the player only while the board shows that player's base.
Rules::Holdings HoldingsOf(const GamePlayer* player) {
    // Fetched up front because each building added below points into it.
    const Rules::Content& content = Content();
    Rules::Holdings holdings;
    if (player) {
        holdings.faction = player->Faction();
        holdings.rewardedBuildingLevels.insert(player->UnlockedLevels->Buildings->Levels().begin(),
                                               player->UnlockedLevels->Buildings->Levels().end());
    }
    if (player) {
        const UnlockedLevelData* levels = player->UnlockedLevels;
        holdings.equipmentLevels.insert(levels->Equipment->Levels().begin(), levels->Equipment->Levels().end());
        holdings.troopLevels.insert(levels->Troops->Levels().begin(), levels->Troops->Levels().end());
        holdings.starshipLevels.insert(levels->Starships->Levels().begin(), levels->Starships->Levels().end());
    }
    // Planet, shards, armory, workers, army and jobs are known here only for the current player.
    // For anyone else these fields keep their defaults, which should not be read as real zero
    // amounts.
    if (Service::CurrentPlayer && player == Service::CurrentPlayer) {
        const CurrentPlayer* current = Service::CurrentPlayer;
        holdings.planet = current->PlanetId();
        holdings.shards.insert(current->Shards.begin(), current->Shards.end());
        if (current->CampaignProgress) {
            holdings.storyInProgress = current->CampaignProgress->FueInProgress;
            AddCampaigns(*current->CampaignProgress, holdings);
        }
        if (current->ActiveArmory) {
            holdings.activeEquipment = current->ActiveArmory->Equipment;
            holdings.armoryCapacity = current->ActiveArmory->MaxCapacity;
        }
        holdings.workers = current->CurrentKobitsAmount();
        holdings.prestigeWorkers = current->CurrentPrestigeKobitsAmount();
        holdings.workerRoom = current->MaxKobitsAmount();
        AddRelocation(*current, holdings);
        const Inventory& inventory = *current->Inventory;
        // Each ready creature trap counts as one on top of the stored amounts: 40 from troops, 2
        // from champions, 6 from special attacks and 1 trap make 49.
        holdings.armyUnits = inventory.Troop->GetTotalStorageAmount() + inventory.Champion->GetTotalStorageAmount() +
                             inventory.SpecialAttack->GetTotalStorageAmount() +
                             CountOf(current->GetReadyCreatureTraps());
        // Donated squad troops are added to the heroes, and count as 0 while there is no squad
        // controller.
        holdings.heroesAndGifts =
            inventory.Hero->GetTotalStorageAmount() +
            (Service::SquadController ? SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() : 0);
        if (ISupportController* contracts = Service::ISupportController) {
            // Both kinds of worker are asked in turn. Each contract adds its own entry, so two
            // running contracts of one type leave the same text twice and the list can be counted.
            for (const KobitType worker : {KobitType::Construction, KobitType::Prestige}) {
                for (const Contract* job : contracts->FindAllContractsThatConsumeKobits(worker)) {
                    holdings.jobs.push_back(ToString(job->ContractTO->ContractType));
                }
            }
        }
    }
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        const BuildingComponent* component = entity->BuildingComp;
        // The kind is null when the entity has no building component, the component has no type,
        // or the content doesn't know the type's uid. Such entities are skipped, so each building
        // in the holdings has a usable kind.
        const Rules::BuildingLevel* kind =
            component && component->BuildingType ? content.Building(component->BuildingType->Uid()) : nullptr;
        if (!kind) {
            continue;
        }
        // A board building may have no saved counterpart. It is still listed, with an empty key
        // and position 0, 0, so neither can be relied on to identify it.
        const Building* saved = component->BuildingTO;
        holdings.buildings.push_back(
            {.key = saved ? saved->Key : std::string(),
             .kind = kind,
             .x = saved ? saved->X : 0,
             .z = saved ? saved->Z : 0,
             .job = JobOf(entity),
             .spent = entity->TrapComp && entity->TrapComp->CurrentState() == TrapState::Spent});
    }
    return holdings;
}

// With no current player this takes the null path of HoldingsOf and returns just the buildings on
// the board.
Rules::Holdings Holdings() {
    return HoldingsOf(Service::CurrentPlayer);
}

// Works from the saved map, so it needs no entities on the board. Jobs, spent traps, unlocked
// levels, workers and army are not filled in; use HoldingsOf where a rule depends on them.
Rules::Holdings RecordedHoldings() {
    const Rules::Content& content = Content();
    Rules::Holdings holdings;
    const CurrentPlayer* current = Service::CurrentPlayer;
    if (!current) {
        return holdings;
    }
    holdings.faction = current->Faction();
    holdings.planet = current->PlanetId();
    if (current->Map) {
        for (const Building* saved : current->Map->Buildings) {
            // Saved buildings whose uid has no level in the content are dropped, since a holding
            // without a kind would break the same promise HoldingsOf keeps.
            if (const Rules::BuildingLevel* kind = content.Building(saved->Uid)) {
                holdings.buildings.push_back({.key = saved->Key, .kind = kind, .x = saved->X, .z = saved->Z});
            }
        }
    }
    // Shared with HoldingsOf, so both give the same answer about moving to another planet.
    AddRelocation(*current, holdings);
    return holdings;
}

Rules::SquadRank SquadRank() {
    const SquadController* squads = Service::SquadController;
    // The state manager is checked as well as the controller, because the role is read through it.
    // Missing either one counts as having no rank.
    if (!squads || !squads->StateManager) {
        return Rules::SquadRank::None;
    }
    switch (squads->StateManager->Role) {
        case SquadRole::Owner:
            return Rules::SquadRank::Owner;
        case SquadRole::Officer:
            return Rules::SquadRank::Officer;
        case SquadRole::Member:
            return Rules::SquadRank::Member;
        // Any role not named above also ends up without a rank.
        default:
            return Rules::SquadRank::None;
    }
}

bool CrateHasExpired(const CrateData& crate) {
    // A crate that doesn't expire is passed on with time 0, whatever its stamp holds, so a
    // leftover stamp is not compared with the server clock.
    return Rules::CrateHasExpired(crate.DoesExpire ? crate.ExpiresTimeStamp : 0, ServerTime::Time());
}

}  // namespace kelvos::GameRules
