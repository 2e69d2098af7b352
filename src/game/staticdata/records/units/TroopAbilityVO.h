/*
 * Holds a unit's active ability as a complete weapon with its own speed, and the texts that
 * describe unique abilities. TroopAbilityVO implements the same shooter interface as a troop, so
 * code that works on ITroopShooterVO can take either. Its values don't fall back to the unit's:
 * what a row leaves out gets this record's default. The description record stores only string ids
 * and pushes itself into the matching troops when it is read.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class ProjectileTypeVO;
class Row;

// A unit's special ability. While it is active its weapon and speed replace the unit's own.
class TroopAbilityVO final : public StaticRecord, public virtual ITroopShooterVO, public virtual ISpeedVO {
public:
    using StaticRecord::StaticRecord;

    // It lasts ClipCount clips or, without a clip count, Duration milliseconds.
    KELVOS_COLUMN(int32_t, ClipCount, "clipCount");
    KELVOS_COLUMN(uint32_t, Duration, "duration");
    KELVOS_COLUMN(uint32_t, CoolDownTime, "cooldownTime");
    KELVOS_COLUMN(bool, Auto, "auto");
    KELVOS_COLUMN(bool, CooldownOnSpawn, "cooldownOnSpawn");
    KELVOS_COLUMN(bool, RecastAbility, "recastAbility");
    KELVOS_COLUMN(std::string, SelfBuff, "selfBuff");
    KELVOS_COLUMN(uint32_t, ArmingDelay, "armingDelay");

    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    // The column is "newRotationSpeed", as for troops, whereas skins read "rotationSpeed".
    KELVOS_COLUMN(int32_t, RotationSpeed, "newRotationSpeed");
    KELVOS_COLUMN(bool, CrushesWalls, "crushesWalls");
    KELVOS_COLUMN(bool, IgnoresWalls, "ignoresWalls");

    // Set in ReadRow with 0 as the fallback, not the -1 of a skin override, so a gap in the sheet
    // means no preference rather than the unit's.
    KELVOS_VALUE(ArmorTable, Preference);
    KELVOS_COLUMN(int32_t, PreferencePercentile, "targetPreferenceStrength");
    // The complement of the strength above: 40 there gives 60 here, and 0 gives the full 100.
    KELVOS_VALUE(int32_t, NearnessPercentile, 100 - PreferencePercentile());
    KELVOS_COLUMN(std::string, FavoriteTargetType, "favoriteTargetType");
    // None must be spelled out with its namespace, because the getter hides the type's name inside
    // the class.
    KELVOS_COLUMN(kelvos::TroopRole, TroopRole, "troopRole", kelvos::TroopRole::None);
    KELVOS_COLUMN(uint32_t, ViewRange, "viewRange");
    KELVOS_COLUMN(uint32_t, MinAttackRange, "minAttackRange");
    KELVOS_COLUMN(uint32_t, MaxAttackRange, "maxAttackRange");
    KELVOS_COLUMN(uint32_t, RetargetingOffset, "retargetingOffset");
    KELVOS_COLUMN(bool, OverWalls, "overWalls");
    KELVOS_COLUMN(bool, TargetLocking, "targetLocking");
    KELVOS_COLUMN(bool, TargetSelf, "targetSelf");
    KELVOS_COLUMN(bool, ClipRetargeting, "clipRetargeting");
    KELVOS_COLUMN(bool, NewTargetOnReload, "newTargetOnReload");

    // Null if the row names no projectile, so check it before use.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, ProjectileType);
    KELVOS_COLUMN(int32_t, Damage, "damage");
    KELVOS_COLUMN(int32_t, DPS, "dps");
    // Several columns differ in name from their getters: this one is "chargeTime" and
    // CooldownDelay is "reload". Renaming a getter must leave the column string alone.
    KELVOS_COLUMN(uint32_t, WarmupDelay, "chargeTime");
    KELVOS_COLUMN(uint32_t, AnimationDelay, "animationDelay");
    KELVOS_COLUMN(uint32_t, ShotDelay, "shotDelay");
    KELVOS_COLUMN(uint32_t, CooldownDelay, "reload");
    KELVOS_COLUMN(uint32_t, ShotCount, "shotCount");
    KELVOS_COLUMN(bool, StrictCooldown, "strictCoolDown");
    // This list and Sequences are both filled by ReadGunSequence in ReadRow.
    KELVOS_VALUE(IntList, GunSequence);
    KELVOS_VALUE(GunCounts, Sequences);
    KELVOS_COLUMN(IntList, AltGunLocators, "altGunLocators");

    KELVOS_COLUMN(std::string, PersistentEffect, "persistentEffect");
    // The cell is a percentage added to the normal size: 25 gives 1.25, -50 gives 0.5 and 0 gives
    // 1.
    KELVOS_VALUE(float, PersistentScaling, static_cast<float>(ReadColumn<int32_t>("persistentScaling") + 100) * 0.01f);
    // The lifetime of the weapon trail while the ability is active, and afterwards.
    KELVOS_COLUMN(std::vector<float>, WeaponTrailFxParams, "weaponTrailFxParams");
    KELVOS_COLUMN(SoundList, AudioAbilityActivate, "audioAbilityActivate");
    KELVOS_COLUMN(SoundList, AudioAbilityAttack, "audioAbilityAttack");
    KELVOS_COLUMN(SoundList, AudioAbilityLoop, "audioAbilityLoop");

protected:
    void ReadRow(const Row& row) override;
};

// The string ids of a unit's unique abilities. Reading one links it to every level of that unit.
class TroopUniqueAbilityDescVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    // Matched against TroopTypeVO's TroopID, the unit's id, not against the uid of a single level.
    KELVOS_COLUMN(std::string, TroopID, "unitID");
    KELVOS_COLUMN(std::string, AbilityTitle1, "abilityTitle1");
    KELVOS_COLUMN(std::string, AbilityDesc1, "abilityDesc1");
    KELVOS_COLUMN(std::string, AbilityTitle2, "abilityTitle2");
    KELVOS_COLUMN(std::string, AbilityDesc2, "abilityDesc2");

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
