#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// One level of a piece of armory equipment. It is upgraded with shards, never with currency.
class EquipmentVO final : public StaticRecord, public virtual IUpgradeableVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, EquipmentID, "equipmentID");
    const std::string& UpgradeGroup() const override { return EquipmentID(); }
    KELVOS_COLUMN(int32_t, Lvl, "lvl");
    KELVOS_VALUE(bool, Prestige);
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(ShardQuality, Quality, "quality");
    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(bool, PlayerFacing, "playerFacing");
    // The armory capacity that it takes while active.
    KELVOS_COLUMN(int32_t, Size, "size");
    KELVOS_COLUMN(StringList, PlanetIDs, "planetIDs");
    KELVOS_COLUMN(StringList, EffectUids, "effectUids");
    KELVOS_COLUMN(StringList, Skins, "skins");

    KELVOS_COLUMN(int32_t, UpgradeShards, "upgradeShards");
    KELVOS_COLUMN(int32_t, UpgradeTime, "upgradeTime");
    KELVOS_VALUE(int32_t, UpgradeCredits);
    KELVOS_VALUE(int32_t, UpgradeMaterials);
    KELVOS_VALUE(int32_t, UpgradeContraband);
    KELVOS_VALUE(std::string, BuildingRequirement, FirstOfColumn("requirements"));
    KELVOS_VALUE(bool, UnlockedByEvent);

    // When set, the model of this building stands for the piece.
    KELVOS_COLUMN(std::string, BuildingID, "buildingID");
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, EquipmentName, "equipmentName", BundleName());
    KELVOS_COLUMN(std::string, EquipmentDescription, "equipmentDescription", BundleName());
    KELVOS_ICON_COLUMNS;
    KELVOS_COLUMN(float, IconRotationSpeed, "iconRotationSpeed");
    KELVOS_UNLOCK_COLUMNS;
};

// The buffs that equipment gives, and the upgrade groups that get them.
class EquipmentEffectVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, AffectedTroopIds, "affectedTroopIds");
    KELVOS_COLUMN(StringList, AffectedSpecialAttackIds, "affectedSpecialAttackIds");
    KELVOS_COLUMN(StringList, AffectedBuildingIds, "affectedBuildingIds");
    KELVOS_COLUMN(StringList, BuffUids, "buffUids");
};

}  // namespace kelvos
