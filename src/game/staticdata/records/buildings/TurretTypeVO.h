/*
 * Describes a turret's weapon as targeting weights, ranges, a projectile and the timing of its
 * shots. Members declared with a quoted name come from the sheet cell of that name, while the
 * others hold a default or are filled by ReadRow. The record can be used wherever a shooter or a
 * tracker is expected.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class ProjectileTypeVO;
class Row;

// The weapon of one level of a turret.
class TurretTypeVO final : public StaticRecord, public virtual IShooterVO, public virtual ITrackerVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, TrackerName, "trackerName");
    KELVOS_COLUMN(std::string, FavoriteTargetType, "favoriteTargetType");
    KELVOS_VALUE(ArmorTable, Preference);
    KELVOS_COLUMN(int32_t, PreferencePercentile, "targetPreferenceStrength");
    // Whatever the preference leaves of 100: a targetPreferenceStrength of 70 makes this 30.
    KELVOS_VALUE(int32_t, NearnessPercentile, 100 - PreferencePercentile());
    KELVOS_COLUMN(uint32_t, MinAttackRange, "minAttackRange");
    KELVOS_COLUMN(uint32_t, MaxAttackRange, "maxAttackRange");
    KELVOS_COLUMN(bool, ClipRetargeting, "clipRetargeting");

    // Fetched with ReadRequired, unlike the plain columns around it.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, ProjectileType);
    KELVOS_COLUMN(int32_t, Damage, "damage");
    KELVOS_COLUMN(int32_t, DPS, "dps");
    KELVOS_COLUMN(uint32_t, WarmupDelay, "chargeTime");
    KELVOS_COLUMN(uint32_t, AnimationDelay, "animationDelay");
    KELVOS_COLUMN(uint32_t, ShotDelay, "shotDelay");
    // The cell is called "reload", so search the sheets for the quoted name and not for the
    // accessor.
    KELVOS_COLUMN(uint32_t, CooldownDelay, "reload");
    KELVOS_COLUMN(uint32_t, ShotCount, "shotCount");
    KELVOS_COLUMN(bool, StrictCooldown, "strictCoolDown");
    KELVOS_VALUE(IntList, GunSequence);
    KELVOS_VALUE(GunCounts, Sequences);

    // Only troops have a use for these.
    KELVOS_VALUE(kelvos::TroopRole, TroopRole, kelvos::TroopRole::None);
    // No column backs this or the flags below.
    KELVOS_VALUE(uint32_t, ViewRange);
    KELVOS_VALUE(uint32_t, RetargetingOffset);
    KELVOS_VALUE(bool, OverWalls);
    KELVOS_VALUE(bool, NewTargetOnReload);
    KELVOS_VALUE(bool, CrushesWalls);
    KELVOS_VALUE(bool, IgnoresWalls);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
