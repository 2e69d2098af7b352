/*
 * Holds what a skin changes: SkinTypeVO carries the looks, sounds and speeds, and points to an
 * optional SkinOverrideTypeVO with the weapon values. SkinnedShooterFacade lays that override over
 * a unit's weapon. Some override values have a marker for "not given" (null, empty, None or -1)
 * and then yield to the unit's; the others are used just as they are read, so their cells must be
 * filled in.
 */
#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class MobilizationHologramVO;
class ProjectileTypeVO;
class Row;
class TextureVO;

// The weapon values that a skin puts in place of its unit's; see SkinnedShooterFacade.
class SkinOverrideTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    // Null keeps the unit's projectile.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, ProjectileType);
    // The facade returns this count and the warmup, animation, shot and cooldown delays with no
    // fallback to the unit's.
    KELVOS_COLUMN(uint32_t, ShotCount, "shotCount");
    KELVOS_COLUMN(uint32_t, WarmupDelay, "chargeTime");
    KELVOS_COLUMN(uint32_t, AnimationDelay, "animationDelay");
    KELVOS_COLUMN(uint32_t, ShotDelay, "shotDelay");
    KELVOS_COLUMN(uint32_t, CooldownDelay, "reload");
    KELVOS_COLUMN(uint32_t, HitDelay, "impactDelay");
    KELVOS_COLUMN(float, DestroyDelay, "destroyDelay");
    // Filled together with Sequences, and only if the row has a gun sequence.
    KELVOS_VALUE(IntList, GunSequence);
    KELVOS_VALUE(GunCounts, Sequences);
    // -1 leaves the unit's own preference in force.
    KELVOS_VALUE(ArmorTable, Preference);
    // 0 is a real override here: it gives nearness the full 100. Only a negative value keeps both
    // of the unit's percentiles.
    KELVOS_COLUMN(int32_t, PreferencePercentile, "targetPreferenceStrength", -1);
    KELVOS_COLUMN(uint32_t, ViewRange, "viewRange");
    KELVOS_COLUMN(uint32_t, MinAttackRange, "minAttackRange");
    KELVOS_COLUMN(uint32_t, MaxAttackRange, "maxAttackRange");
    // The type is qualified because the getter of the same name hides it inside the class. The
    // role None keeps the unit's.
    KELVOS_COLUMN(kelvos::TroopRole, TroopRole, "role");
    // Can add wall crushing but not take it away, as the facade joins it to the unit's flag with
    // an or.
    KELVOS_COLUMN(bool, CrushesWalls, "crushesWalls");
    // Unlike CrushesWalls, this replaces the unit's flag, so false switches it off.
    KELVOS_COLUMN(bool, IgnoresWalls, "ignoresWalls");

protected:
    void ReadRow(const Row& row) override;
};

// Another look, and perhaps another weapon, for every level of one troop or starship.
class SkinTypeVO final : public StaticRecord,
                         public virtual IAssetVO,
                         public virtual IAudioVO,
                         public virtual IGeometryVO,
                         public virtual ISpeedVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, UnitId, "unitID");
    // Check for null before building a SkinnedShooterFacade, whose constructor reads the override
    // at once.
    KELVOS_VALUE(Ref<SkinOverrideTypeVO>, Override);
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    KELVOS_COLUMN(int32_t, RotationSpeed, "rotationSpeed");
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_VALUE(Ref<MobilizationHologramVO>, MobilizationHologram);
    KELVOS_VALUE(Ref<TextureVO>, CardTexture);
    KELVOS_VALUE(std::vector<AddOnMapping>, AddOns);
    // Without an icon asset of its own the skin shows its model's asset; the bundle below falls
    // back likewise.
    KELVOS_COLUMN(std::string, IconAssetName, "iconAssetName", AssetName());
    KELVOS_COLUMN(std::string, IconBundleName, "iconBundleName", BundleName());
    KELVOS_COLUMN(Vec3, IconCameraPosition, "iconCameraPosition");
    KELVOS_COLUMN(Vec3, IconLookatPosition, "iconLookatPosition");
    KELVOS_COLUMN(Vec3, IconCloseupCameraPosition, "iconCloseupCameraPosition");
    KELVOS_COLUMN(Vec3, IconCloseupLookatPosition, "iconCloseupLookatPosition");
    KELVOS_COLUMN(float, IconRotationSpeed, "iconRotationSpeed");
    // Has no column, unlike the other sounds, so it stays empty unless its setter is called.
    KELVOS_VALUE(SoundList, AudioCharge);
    KELVOS_COLUMN(SoundList, AudioAttack, "audioAttack");
    KELVOS_COLUMN(SoundList, AudioDeath, "audioDeath");
    KELVOS_COLUMN(SoundList, AudioPlacement, "audioPlacement");
    KELVOS_COLUMN(SoundList, AudioMovement, "audioMovement");
    KELVOS_COLUMN(SoundList, AudioMovementAway, "audioMovementAway");
    KELVOS_COLUMN(SoundList, AudioImpact, "audioImpact");
    KELVOS_COLUMN(SoundList, AudioTrain, "audioTrain");

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
