/*
 * Describes buildings level by level, each record filled from one sheet row. The columns are
 * initialised from top to bottom while the record is constructed, so a value may fall back only on
 * one declared above it, and ReadRow adds the connectors at the end. Many getters also answer for
 * the upgrade, health, audio and icon interfaces. Where such a value has no column, it is fixed
 * here.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// The models of a wall piece that is joined to its north-east neighbour, its north-west one, or
// both.
class BuildingConnectorTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    // Asset and bundle names go in pairs. An empty cell leaves its text empty, and no joint falls
    // back on the models of another.
    KELVOS_COLUMN(std::string, AssetNameNE, "assetConnectorsNE");
    KELVOS_COLUMN(std::string, BundleNameNE, "bundleConnectorsNE");
    KELVOS_COLUMN(std::string, AssetNameNW, "assetConnectorsNW");
    KELVOS_COLUMN(std::string, BundleNameNW, "bundleConnectorsNW");
    KELVOS_COLUMN(std::string, AssetNameBoth, "assetConnectorsBoth");
    KELVOS_COLUMN(std::string, BundleNameBoth, "bundleConnectorsBoth");
};

// One level of one kind of building.
class BuildingTypeVO final : public StaticRecord,
                             public virtual IUpgradeableVO,
                             public virtual IHealthVO,
                             public virtual IAudioVO {
public:
    using StaticRecord::StaticRecord;

    // What it is.
    KELVOS_COLUMN(std::string, BuildingID, "buildingID");
    // The building ID doubles as the group, so rows that share it count as levels of one building.
    const std::string& UpgradeGroup() const override { return BuildingID(); }
    KELVOS_COLUMN(int32_t, Lvl, "lvl");
    KELVOS_COLUMN(bool, Prestige, "prestige");
    KELVOS_COLUMN(BuildingType, Type, "type");
    KELVOS_COLUMN(BuildingSubType, SubType, "subType");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(int32_t, SizeX, "sizex");
    KELVOS_COLUMN(int32_t, SizeY, "sizey");
    // Not read from the row: it stays 0 unless set. The footprint is in SizeX and SizeY.
    KELVOS_VALUE(int32_t, Size);
    KELVOS_COLUMN(int32_t, Xp, "xp");

    // Getting it. For an obstacle the cost and the seconds are those of clearing it.
    KELVOS_COLUMN(kelvos::StoreTab, StoreTab, "storeTab");
    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(int32_t, StashOrder, "stashOrder");
    KELVOS_COLUMN(int32_t, MaxQuantity, "maxQuantity");
    KELVOS_VALUE(bool, PlayerFacing, true);
    KELVOS_COLUMN(bool, HideIfLocked, "hideIfLocked");
    KELVOS_COLUMN(bool, UnlockedByEvent, "unlockedByEvent");
    // Only the first entry of the cell is kept. A second requirement has a column of its own.
    KELVOS_VALUE(std::string, BuildingRequirement, FirstOfColumn("requirements"));
    KELVOS_COLUMN(std::string, BuildingRequirement2, "requirements2");
    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, Time, "time");
    // The same cells serve for building and for upgrading, as each row holds the cost of reaching
    // its own level.
    int32_t UpgradeCredits() const override { return Credits(); }
    int32_t UpgradeMaterials() const override { return Materials(); }
    int32_t UpgradeContraband() const override { return Contraband(); }
    // There is no lower level to upgrade from at level 1. A row with lvl 1 and time 60 gives 0
    // here and 60 from Time; with lvl 2 both give 60.
    int32_t UpgradeTime() const override { return Lvl() == 1 ? 0 : Time(); }
    // Swapping another kind of turret for this one.
    KELVOS_COLUMN(int32_t, SwapCredits, "crossCredits");
    KELVOS_COLUMN(int32_t, SwapMaterials, "crossMaterials");
    KELVOS_COLUMN(int32_t, SwapContraband, "crossContraband");
    KELVOS_COLUMN(int32_t, SwapTime, "crossTime");

    // A generator makes Produce in CycleTime seconds. Storage counts currency, or housing for units.
    KELVOS_COLUMN(CurrencyType, Currency, "currency");
    KELVOS_COLUMN(int32_t, Produce, "produce");
    KELVOS_COLUMN(int32_t, CycleTime, "cycleTime");
    KELVOS_COLUMN(int32_t, CollectNotify, "collectNotify");
    KELVOS_COLUMN(int32_t, Storage, "storage");
    // Goes by Type alone, whatever Currency, Produce and Storage hold.
    bool IsLootable() const;

    // In battle. SpawnProtection is the side of the square in which attackers may not deploy.
    KELVOS_COLUMN(kelvos::ArmorType, ArmorType, "armorType");
    KELVOS_COLUMN(int32_t, Health, "health");
    KELVOS_COLUMN(int32_t, ShieldHealthPoints, "shieldHealthPoints");
    KELVOS_COLUMN(int32_t, ShieldRangePoints, "shieldRangePoints");
    KELVOS_COLUMN(int32_t, SpawnProtection, "spawnProtect");
    KELVOS_COLUMN(bool, AllowDefensiveSpawn, "allowDefensiveSpawn");
    KELVOS_COLUMN(uint32_t, ActivationRadius, "activationRadius");
    // This and TrapUid are kept as text; reading the row neither looks up the records they name
    // nor checks that they exist.
    KELVOS_COLUMN(std::string, TurretUid, "turretId");
    KELVOS_COLUMN(std::string, TrapUid, "trapID");
    KELVOS_COLUMN(std::string, LinkedUnit, "linkedUnit");
    KELVOS_COLUMN(bool, ShowReticleWhenTargeted, "forceShowReticle");

    // Looks and sounds.
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, FillStateAssetName, "fillStateAssetName");
    KELVOS_COLUMN(std::string, FillStateBundleName, "fillStateBundleName");
    KELVOS_COLUMN(std::string, DestructFX, "destructFX");
    // Null until ReadRow fills it, and still null in a record made without a row. The getter
    // returns a bare pointer, so test it before use.
    KELVOS_VALUE(Ref<BuildingConnectorTypeVO>, Connectors);
    KELVOS_COLUMN(float, TooltipHeightOffset, "tooltipHeightOffset");
    KELVOS_COLUMN(Vec3, BuffAssetOffset, "buffAssetOffset");
    KELVOS_COLUMN(Vec3, BuffAssetBaseOffset, "buffAssetBaseOffset");
    // Has to stay below AssetName and BundleName, which stand in for empty icon cells. Above them
    // it would read members that are not yet constructed. The close-up camera falls back on the
    // normal one in the same way.
    KELVOS_ICON_COLUMNS;
    KELVOS_VALUE(float, IconRotationSpeed);
    // The unlock pose is fixed for buildings, where KELVOS_UNLOCK_COLUMNS would read it. The scale
    // starts at one because a scale of zero would shrink the model to nothing.
    KELVOS_VALUE(Vec3, IconUnlockScale, Vec3::One());
    KELVOS_VALUE(Vec3, IconUnlockRotation);
    KELVOS_VALUE(Vec3, IconUnlockPosition);
    KELVOS_COLUMN(SoundList, AudioCharge, "audioCharge");
    KELVOS_COLUMN(SoundList, AudioAttack, "audioAttack");
    KELVOS_COLUMN(SoundList, AudioDeath, "audioDeath");
    KELVOS_COLUMN(SoundList, AudioPlacement, "audioPlacement");
    KELVOS_COLUMN(SoundList, AudioImpact, "audioImpact");
    // IAudioVO asks for these three, but no column feeds them, so they are empty lists unless set.
    KELVOS_VALUE(SoundList, AudioMovement);
    KELVOS_VALUE(SoundList, AudioMovementAway);
    KELVOS_VALUE(SoundList, AudioTrain);

protected:
    // Runs after the columns above have their values, so it may rely on them.
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
