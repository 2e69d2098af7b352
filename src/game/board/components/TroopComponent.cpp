/*
 * Builds a troop's component from one type record, which serves as its weapon, speed and audio
 * record alike, and later swaps the weapon and speed records on request.
 */
#include "game/board/components/TroopComponent.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

TroopComponent::TroopComponent(TroopTypeVO* troopType)
    : WalkerComponent(troopType->AssetName(), troopType),
      TroopType(troopType),
      TroopShooterVO(troopType),
      OriginalTroopShooterVO(troopType),
      AudioVO(troopType) {
    // A type without an ability leaves AbilityVO null.
    if (!troopType->Ability().empty()) {
        AbilityVO = Service::StaticDataController->Get<TroopAbilityVO>(troopType->Ability());
    }
}

// The Original records stay as constructed, so passing them back in here undoes a swap.
void TroopComponent::SetVOData(ITroopShooterVO* troopShooterVO, ISpeedVO* speedVO) {
    TroopShooterVO = troopShooterVO;
    WalkerComponent::SetVOData(speedVO);
}

}  // namespace kelvos
