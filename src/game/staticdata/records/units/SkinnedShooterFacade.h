#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SkinTypeVO.h"

namespace kelvos {

class ProjectileTypeVO;
class SkinOverrideTypeVO;

// A unit's weapon with a skin's override laid over it, so that the shared record stays untouched.
// Ranges and delays come from the override even where its cells are empty.
class SkinnedShooterFacade : public Object, public virtual IShooterVO {
public:
    SkinnedShooterFacade(IShooterVO* original, SkinOverrideTypeVO* skinned);

    const ArmorTable& Preference() const override { return preference; }
    int32_t PreferencePercentile() const override { return preferencePercentile; }
    int32_t NearnessPercentile() const override { return nearnessPercentile; }

    uint32_t ViewRange() const override { return skinned->ViewRange(); }
    uint32_t MinAttackRange() const override { return skinned->MinAttackRange(); }
    uint32_t MaxAttackRange() const override { return skinned->MaxAttackRange(); }
    uint32_t WarmupDelay() const override { return skinned->WarmupDelay(); }
    uint32_t AnimationDelay() const override { return skinned->AnimationDelay(); }
    uint32_t ShotDelay() const override { return skinned->ShotDelay(); }
    uint32_t CooldownDelay() const override { return skinned->CooldownDelay(); }
    uint32_t ShotCount() const override { return skinned->ShotCount(); }
    bool IgnoresWalls() const override { return skinned->IgnoresWalls(); }

    int32_t Damage() const override { return original->Damage(); }
    int32_t DPS() const override { return original->DPS(); }
    bool OverWalls() const override { return original->OverWalls(); }
    uint32_t RetargetingOffset() const override { return original->RetargetingOffset(); }
    bool ClipRetargeting() const override { return original->ClipRetargeting(); }
    bool NewTargetOnReload() const override { return original->NewTargetOnReload(); }
    bool StrictCooldown() const override { return original->StrictCooldown(); }

    // The override's where it has one, else the unit's.
    ProjectileTypeVO* ProjectileType() const override;
    const IntList& GunSequence() const override;
    const GunCounts& Sequences() const override;
    kelvos::TroopRole TroopRole() const override;
    bool CrushesWalls() const override;

private:
    Ref<IShooterVO> original;
    Ref<SkinOverrideTypeVO> skinned;
    ArmorTable preference;
    int32_t preferencePercentile;
    int32_t nearnessPercentile;
};

// The same for a troop, which keeps its own way of holding on to a target.
class SkinnedTroopShooterFacade final : public SkinnedShooterFacade, public virtual ITroopShooterVO {
public:
    SkinnedTroopShooterFacade(ITroopShooterVO* original, SkinOverrideTypeVO* skinned);

    bool TargetLocking() const override { return troop->TargetLocking(); }
    bool TargetSelf() const override { return troop->TargetSelf(); }

private:
    Ref<ITroopShooterVO> troop;
};

}  // namespace kelvos
