/*
 * Walks from whatever takes part in a battle (units, creatures, buildings, war buffs, equipment)
 * down to the projectile and buff records behind it. The two battle functions each start an empty
 * list and pass it through the helpers, which append and do not look for repeats. Troops go
 * through AddTroopProjectileAssets, and projectiles through AddProjectileAssets, which also adds
 * the buffs they apply. GetAssetNames then turns one record into the names to load, and
 * AreAllBulletAssetsLoaded checks a bullet's records against the set of loaded ones.
 */
#include "game/staticdata/ProjectileUtils.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/record/BattleRecord.h"
#include "game/combat/damage/Bullet.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/values/Buff.h"
#include "game/player/values/TrapEventData.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/missions/BattleScriptRecords.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/world/SkinController.h"

namespace kelvos::ProjectileUtils {
namespace {

template <class T>
T* RecordOf(const std::string& uid) {
    return Service::StaticDataController->Get<T>(uid);
}

// Empty uids are skipped here, so callers can pass optional fields straight in, such as the two
// buff uids of a war buff, of which one may be unset.
void AddBuffAssets(const StringList& buffUids, AssetList& assets) {
    for (const std::string& uid : buffUids) {
        if (!uid.empty()) {
            assets.push_back(RecordOf<BuffTypeVO>(uid));
        }
    }
}

// An empty uid means no turret. The turret itself is not listed, just its projectile and the buffs
// which that applies.
void AddTurretAssets(const std::string& turretUid, AssetList& assets) {
    if (!turretUid.empty()) {
        AddProjectileAssets(RecordOf<TurretTypeVO>(turretUid)->ProjectileType(), assets);
    }
}

void AddSpecialAttackAssets(const std::string& uid, AssetList& assets) {
    const SpecialAttackTypeVO* specialAttack = RecordOf<SpecialAttackTypeVO>(uid);
    AddProjectileAssets(specialAttack->ProjectileType(), assets);
    // The unit that a special attack brings along has shots of its own, so it goes through the
    // full troop walk. A linked unit that is a creature is left out of that walk.
    if (!specialAttack->LinkedUnit().empty() && !specialAttack->IsLinkedUnitCreature()) {
        AddTroopProjectileAssets(specialAttack->LinkedUnit(), assets);
    }
}

using AddUnit = void (*)(const std::string& uid, AssetList& assets);

// Calls `add` once per entry and ignores the amount: an entry with a count of 5 adds its records
// once, and one with a count of 0 still adds them.
template <class Units>
void AddEachUnit(const Units& units, AssetList& assets, AddUnit add = AddTroopProjectileAssets) {
    for (const auto& [uid, amount] : units) {
        add(uid, assets);
    }
}

// For counts that are held in an optional or a shared pointer.
template <class Counts>
void AddUnitsIfAny(const Counts& units, AssetList& assets, AddUnit add = AddTroopProjectileAssets) {
    if (units) {
        AddEachUnit(*units, assets, add);
    }
}

// Covers four of the unit lists of a deployment, each of which may be missing. SquadData is not
// among them, so a caller that needs it must add it separately.
void AddDeploymentAssets(const BattleDeploymentData* deployment, AssetList& assets) {
    if (deployment == nullptr) {
        return;
    }
    AddUnitsIfAny(deployment->TroopData, assets);
    AddUnitsIfAny(deployment->SpecialAttackData, assets, AddSpecialAttackAssets);
    AddUnitsIfAny(deployment->HeroData, assets);
    AddUnitsIfAny(deployment->ChampionData, assets);
}

void AddOwnArmyAssets(AssetList& assets) {
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    AddEachUnit(inventory->Troop->GetInternalStorage(), assets);
    AddEachUnit(inventory->SpecialAttack->GetInternalStorage(), assets, AddSpecialAttackAssets);
    AddEachUnit(inventory->Hero->GetInternalStorage(), assets);
    AddEachUnit(inventory->Champion->GetInternalStorage(), assets);
}

// A creature that is not ready adds nothing. The others are looked up as troops by their
// ChampionUid.
void AddCreatureAssets(const Creatures& creatures, AssetList& assets) {
    for (const CreatureTrapData* creature : creatures) {
        if (creature->Ready) {
            AddTroopProjectileAssets(creature->ChampionUid, assets);
        }
    }
}

void AddEncounterProfileAssets(const std::string& profileUid, AssetList& assets) {
    // The optional lookup lets a battle go without a profile: a uid that is not found adds nothing
    // instead of throwing. The troop uids inside a profile get no such leniency.
    const auto* profile = Service::StaticDataController->GetOptional<EncounterProfileVO>(profileUid);
    if (profile == nullptr) {
        return;
    }
    for (const std::string& group : Text::Split(profile->GroupString(), EncounterProfileVO::GROUP_DELIMITER)) {
        const StringList elements = Text::Split(group, EncounterProfileVO::ELEMENT_DELIMITER);
        // Guards the index below; a group too short to hold a troop uid is skipped.
        if (elements.size() > EncounterProfileVO::TROOP_UID_ARG) {
            AddTroopProjectileAssets(elements[EncounterProfileVO::TROOP_UID_ARG], assets);
        }
    }
}

void AddWarBuffAssets(const StringList& warBuffUids, AssetList& assets) {
    for (const std::string& uid : warBuffUids) {
        const WarBuffVO* warBuff = RecordOf<WarBuffVO>(uid);
        // The braces make a two-item list on the spot, so that AddBuffAssets can drop whichever
        // uid is empty.
        AddBuffAssets({warBuff->TroopBuffUid(), warBuff->BuildingBuffUid()}, assets);
    }
}

// Two lookups lie between an equipment uid and its buffs: the equipment names its effects, and
// each effect names buffs.
void AddEquipmentAssets(const StringList& equipmentUids, AssetList& assets) {
    for (const std::string& uid : equipmentUids) {
        for (const std::string& effectUid : RecordOf<EquipmentVO>(uid)->EffectUids()) {
            AddBuffAssets(RecordOf<EquipmentEffectVO>(effectUid)->BuffUids(), assets);
        }
    }
}

// A building can shoot in up to three ways: by its own turret, by the turret of its trap, and by
// the special attack that its trap calls in. The three are tested independently, so one building
// may add records for several of them.
void AddMapAssets(const Map* map, AssetList& assets) {
    for (const Building* building : map->Buildings) {
        const BuildingTypeVO* type = RecordOf<BuildingTypeVO>(building->Uid);
        AddTurretAssets(type->TurretUid(), assets);
        if (type->TrapUid().empty()) {
            continue;
        }
        const TrapTypeVO* trap = RecordOf<TrapTypeVO>(type->TrapUid());
        if (trap->TurretTED() != nullptr) {
            AddTurretAssets(trap->TurretTED()->TurretUid, assets);
        }
        // The name is tested here because AddSpecialAttackAssets looks its uid up without a check,
        // and an empty one would go to a lookup that throws when it finds nothing.
        if (trap->ShipTED() != nullptr && !trap->ShipTED()->SpecialAttackName.empty()) {
            AddSpecialAttackAssets(trap->ShipTED()->SpecialAttackName, assets);
        }
    }
}

}  // namespace

AssetList GetBattleProjectileAssets(const Map* map, const BattleTypeVO* battle,
                                    const BattleDeploymentData* defensiveWaveData, const StringList& attackerWarBuffs,
                                    const StringList& defenderWarBuffs, const UnitCounts& defenderSquadTroops,
                                    const UnitCounts& defenderChampions, const Creatures& attackerCreatures,
                                    const Creatures& defenderCreatures, const StringList& attackerEquipment,
                                    const StringList& defenderEquipment) {
    AssetList assets;
    // A battle that overrides the player's units makes the inventory irrelevant. Without a battle
    // record the player's own army is assumed.
    if (battle == nullptr || !battle->OverridePlayerUnits()) {
        AddOwnArmyAssets(assets);
    }
    // Donated squad troops are added even when the battle overrides the player's own units.
    for (const SquadDonatedTroop* donated : Service::SquadController->StateManager->Troops) {
        AddTroopProjectileAssets(donated->TroopUid, assets);
    }
    AddCreatureAssets(attackerCreatures, assets);
    AddCreatureAssets(defenderCreatures, assets);
    AddEachUnit(defenderSquadTroops, assets);
    AddEachUnit(defenderChampions, assets);
    if (battle != nullptr) {
        // The battle type serves as deployment data itself, so its preset units take the same path
        // as a defensive wave.
        AddDeploymentAssets(battle, assets);
        AddEncounterProfileAssets(battle->EncounterProfile(), assets);
    }
    if (defensiveWaveData != nullptr) {
        AddDeploymentAssets(defensiveWaveData, assets);
        // Added here because AddDeploymentAssets leaves the squad troops out.
        AddUnitsIfAny(defensiveWaveData->SquadData, assets);
    }
    AddWarBuffAssets(attackerWarBuffs, assets);
    AddWarBuffAssets(defenderWarBuffs, assets);
    AddEquipmentAssets(attackerEquipment, assets);
    AddEquipmentAssets(defenderEquipment, assets);
    AddMapAssets(map, assets);
    return assets;
}

// Takes the units from the record's deployments, guild troops and champions, and does not read the
// player's inventory or donated troops. Buffs, equipment and the map are handled as in
// GetBattleProjectileAssets.
AssetList GetBattleRecordProjectileAssets(const Map* map, const BattleRecord* battleRecord,
                                          const StringList& attackerWarBuffs, const StringList& defenderWarBuffs,
                                          const StringList& attackerEquipment, const StringList& defenderEquipment) {
    AssetList assets;
    AddDeploymentAssets(battleRecord->AttackerDeploymentData, assets);
    AddDeploymentAssets(battleRecord->DefenderDeploymentData, assets);
    AddUnitsIfAny(battleRecord->AttackerGuildTroops, assets);
    AddUnitsIfAny(battleRecord->DefenderGuildTroops, assets);
    AddUnitsIfAny(battleRecord->DefenderChampions, assets);
    AddWarBuffAssets(attackerWarBuffs, assets);
    AddWarBuffAssets(defenderWarBuffs, assets);
    AddEquipmentAssets(attackerEquipment, assets);
    AddEquipmentAssets(defenderEquipment, assets);
    AddMapAssets(map, assets);
    return assets;
}

// Adds the troop's shot, its death projectile, the buffs it gets on spawning, and the projectile
// and self buff of its ability.
void AddTroopProjectileAssets(const std::string& troopUid, AssetList& assets) {
    TroopTypeVO* troop = RecordOf<TroopTypeVO>(troopUid);
    ProjectileTypeVO* projectile = troop->ProjectileType();
    if (const ActiveArmory* armory = Service::CurrentPlayer->ActiveArmory) {
        const SkinTypeVO* skin = Service::SkinController->GetApplicableSkin(troop, armory->Equipment);
        // A skin replaces the normal projectile only when it has an override and that override
        // names a projectile; otherwise the troop's own stays. When replaced, the troop's normal
        // projectile is not added by this call.
        if (skin != nullptr && skin->Override() != nullptr && skin->Override()->ProjectileType() != nullptr) {
            projectile = skin->Override()->ProjectileType();
        }
    }
    AddProjectileAssets(projectile, assets);
    // May be null, as may the ability's projectile below; AddProjectileAssets ignores null.
    AddProjectileAssets(troop->DeathProjectileType(), assets);
    AddBuffAssets(troop->SpawnApplyBuffs(), assets);
    if (!troop->Ability().empty()) {
        const TroopAbilityVO* ability = RecordOf<TroopAbilityVO>(troop->Ability());
        AddProjectileAssets(ability->ProjectileType(), assets);
        AddBuffAssets({ability->SelfBuff()}, assets);
    }
}

// The walk ends here: a projectile's buffs are listed but not followed to further records.
void AddProjectileAssets(ProjectileTypeVO* projectile, AssetList& assets) {
    if (projectile != nullptr) {
        assets.push_back(projectile);
        AddBuffAssets(projectile->ApplyBuffs(), assets);
    }
}

StringList GetAssetNames(const IAssetVO* asset) {
    StringList names;
    if (const auto* projectile = Cast<const ProjectileTypeVO>(asset)) {
        names = {projectile->BulletAssetName(), projectile->GroundBulletAssetName(), projectile->ChargeAssetName(),
                 projectile->MuzzleFlashAssetName(), projectile->HitSparkAssetName()};
    } else if (const auto* buff = Cast<const BuffTypeVO>(asset)) {
        names = {buff->RovuzMuzzleAssetName(), buff->EmpireMuzzleAssetName(), buff->RovuzImpactAssetName(),
                 buff->EmpireImpactAssetName()};
    }
    // Unset fields come through as empty strings and must go, or the loader would be asked for a
    // nameless asset. A projectile with just a bullet and a hit spark thus gives two names, not
    // five.
    std::erase(names, std::string());
    return names;
}

// A null record counts as loaded, since there is nothing to wait for, and a bullet without buffs
// depends on its projectile type alone. One buff type missing from the set is enough for false.
bool AreAllBulletAssetsLoaded(const Bullet* bullet, const LoadedAssetSet& loadedAssets) {
    const auto isLoaded = [&](const IAssetVO* asset) { return asset == nullptr || loadedAssets.contains(asset); };
    return isLoaded(bullet->ProjectileType.Get()) &&
           std::ranges::all_of(bullet->AppliedBuffs, [&](const Buff* buff) { return isLoaded(buff->BuffType.Get()); });
}

}  // namespace kelvos::ProjectileUtils
