/*
 * Describes one level of a starship strike: its costs, its volley, its cargo and the flight of its
 * ships. Nearly all values come straight from their columns; ReadRow adds only the projectile.
 * Whether the strike drops troops is not a column but follows from LinkedUnit and UnitCount. The
 * number of attackers is raised to at least 1, so that a 0 in the sheet still sends one ship.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// A forward declaration is enough for the Ref member; the .cpp includes the full record.
class ProjectileTypeVO;
class Row;

// One level of a starship strike, which fires a volley at a cell or drops troops there.
class SpecialAttackTypeVO final : public StaticRecord,
                                  public virtual IDeployableVO,
                                  public virtual ISpeedVO,
                                  public virtual IAudioVO {
public:
    using StaticRecord::StaticRecord;

    // Stands in LinkedUnit for whichever creature the launching trap holds.
    static constexpr const char* LINKED_UNIT_CREATURE = "CREATURE";

    KELVOS_COLUMN(std::string, SpecialAttackID, "specialAttackID");
    // Levels of one strike share this id, while each level is a record with its own uid.
    const std::string& UpgradeGroup() const override { return SpecialAttackID(); }
    KELVOS_COLUMN(std::string, SpecialAttackName, "specialAttackName");
    KELVOS_COLUMN(int32_t, Lvl, "lvl");
    KELVOS_COLUMN(bool, Prestige, "prestige");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(int32_t, Xp, "xp");
    KELVOS_COLUMN(bool, PlayerFacing, "playerFacing");

    // Training and research; times are in seconds.
    KELVOS_COLUMN(int32_t, Size, "size");
    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, TrainingTime, "trainingTime");
    KELVOS_COLUMN(int32_t, UpgradeCredits, "upgradeCredits");
    KELVOS_COLUMN(int32_t, UpgradeMaterials, "upgradeMaterials");
    KELVOS_COLUMN(int32_t, UpgradeContraband, "upgradeContraband");
    KELVOS_COLUMN(int32_t, UpgradeTime, "upgradeTime");
    KELVOS_COLUMN(int32_t, UpgradeShardCount, "upgradeShards");
    KELVOS_COLUMN(std::string, UpgradeShardUid, "upgradeShardUid");
    // Only the first entry of the requirements column is kept.
    KELVOS_VALUE(std::string, BuildingRequirement, FirstOfColumn("requirements"));
    KELVOS_COLUMN(bool, UnlockedByEvent, "unlockedByEvent");
    KELVOS_COLUMN(std::string, EventFeaturesString, "eventFeaturesString");
    KELVOS_COLUMN(std::string, EventButtonAction, "eventButtonAction");
    KELVOS_COLUMN(std::string, EventButtonData, "eventButtonData");
    KELVOS_COLUMN(std::string, EventButtonString, "eventButtonString");

    // The volley: the first shot after AnimationDelay, one every ShotDelay, each landing HitDelay later.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, ProjectileType);
    KELVOS_COLUMN(int32_t, Damage, "damage");
    // Read from its own column, not worked out from Damage and the delays, so a change to those
    // must be matched in the sheet.
    KELVOS_COLUMN(int32_t, DPS, "dps");
    // With 3 shots, an AnimationDelay of 500, a ShotDelay of 200 and a HitDelay of 300, the shots
    // leave at 500, 700 and 900 and land at 800, 1000 and 1200.
    KELVOS_COLUMN(uint32_t, ShotCount, "shotCount");
    KELVOS_COLUMN(uint32_t, AnimationDelay, "animationDelay");
    KELVOS_COLUMN(uint32_t, ShotDelay, "shotDelay");
    KELVOS_COLUMN(uint32_t, HitDelay, "impactDelay");
    KELVOS_COLUMN(std::string, FavoriteTargetType, "favoriteTargetType");
    // Qualified because the getter has the same name as its type and hides it inside the class;
    // AttackFormation below needs the same.
    KELVOS_COLUMN(kelvos::InfoUIType, InfoUIType, "infoUIType");

    // The cargo.
    KELVOS_COLUMN(std::string, LinkedUnit, "linkedUnit");
    KELVOS_COLUMN(uint32_t, UnitCount, "unitCount");
    KELVOS_COLUMN(float, UnitRotation, "unitRotation");
    KELVOS_COLUMN(std::string, DropoffAttachedAssetName, "attachmentAsset");
    KELVOS_COLUMN(std::string, DropoffAttachedBundleName, "attachmentAssetBundle");
    // Both parts are needed: a linked unit with a count of 0 drops nothing, and neither does a
    // count without a unit.
    bool IsDropship() const { return !LinkedUnit().empty() && UnitCount() != 0; }
    // The comparison is exact, case included. Test this before treating LinkedUnit as the uid of a
    // troop, since the marker stands for a creature chosen elsewhere. It does not look at
    // UnitCount, so it can be true where IsDropship is false.
    bool IsLinkedUnitCreature() const { return LinkedUnit() == LINKED_UNIT_CREATURE; }
    bool HasDropoff() const { return !DropoffAttachedAssetName().empty(); }

    // The flight; angles are in degrees, DestroyDelay in view seconds.
    KELVOS_VALUE(uint32_t, NumberOfAttackers, std::max(ReadColumn<uint32_t>("numberOfAttackers"), 1u));
    KELVOS_COLUMN(kelvos::AttackFormation, AttackFormation, "attackFormation");
    KELVOS_COLUMN(int32_t, AttackerDelay, "attackerDelay");
    KELVOS_COLUMN(int32_t, AttackerOffset, "attackerOffset");
    KELVOS_COLUMN(int32_t, AttackerOffsetVariance, "attackerOffsetVariance");
    KELVOS_COLUMN(int32_t, AngleOfAttack, "angleOfAttack");
    KELVOS_COLUMN(int32_t, AngleOfAttackVariance, "angleOfAttackVariance");
    KELVOS_COLUMN(int32_t, AngleOfRoll, "angleOfRoll");
    KELVOS_COLUMN(int32_t, AngleOfRollVariance, "angleOfRollVariance");
    KELVOS_COLUMN(int32_t, Acceleration, "acceleration");
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    // No column feeds this, so it stays 0 unless its setter is called.
    KELVOS_VALUE(int32_t, RotationSpeed);
    KELVOS_COLUMN(float, DestroyDelay, "destroyDelay");

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, HologramUid, "hologramUid");
    KELVOS_COLUMN(std::string, ReticleAsset, "reticleAsset");
    // The reticle's duration and scale fall back to 3 and 2 where the sheet gives none.
    KELVOS_COLUMN(float, ReticleDuration, "reticleDuration", 3.0f);
    KELVOS_COLUMN(float, ReticleScale, "reticleScale", 2.0f);
    KELVOS_ICON_COLUMNS;
    KELVOS_VALUE(float, IconRotationSpeed);
    KELVOS_UNLOCK_COLUMNS;
    KELVOS_COLUMN(SoundList, AudioCharge, "audioCharge");
    KELVOS_COLUMN(SoundList, AudioAttack, "audioAttack");
    KELVOS_COLUMN(SoundList, AudioPlacement, "audioPlacement");
    KELVOS_COLUMN(SoundList, AudioMovement, "audioMovement");
    KELVOS_COLUMN(SoundList, AudioMovementAway, "audioMovementAway");
    KELVOS_COLUMN(SoundList, AudioImpact, "audioImpact");
    // This sound and AudioTrain have no column here and stay empty unless set.
    KELVOS_VALUE(SoundList, AudioDeath);
    KELVOS_VALUE(SoundList, AudioTrain);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
