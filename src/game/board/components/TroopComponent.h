#pragma once

#include "game/board/components/WalkerComponent.h"

namespace kelvos {

class IAudioVO;
class ISpeedVO;
class ITroopShooterVO;
class TroopAbilityVO;
class TroopTypeVO;

// A troop, hero or creature. An active ability swaps the weapon and speed records for its own.
class TroopComponent final : public WalkerComponent {
public:
    explicit TroopComponent(TroopTypeVO* troopType);

    void SetVOData(ITroopShooterVO* troopShooterVO, ISpeedVO* speedVO);

    Ref<TroopTypeVO> TroopType;
    Ref<ITroopShooterVO> TroopShooterVO;
    Ref<ITroopShooterVO> OriginalTroopShooterVO;
    Ref<IAudioVO> AudioVO;
    Ref<TroopAbilityVO> AbilityVO;

    // How many troops have picked this one as their target; spreads them around it.
    int32_t TargetCount = 0;
    // A building fell nearby, so breaking through a wall may no longer be the shortest way.
    bool UpdateWallAttackerTroop = false;
    bool IsAbilityModeActive = false;
    // Created with an explicit rotation, which the view must start from.
    bool TargetAfterActivation = false;
};

}  // namespace kelvos
