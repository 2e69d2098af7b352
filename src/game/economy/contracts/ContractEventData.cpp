/*
 * Captures a contract together with the type and key of its building, both read from the entity at
 * construction.
 */
#include "game/economy/contracts/ContractEventData.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/entities/Entity.h"
#include "game/economy/contracts/Contract.h"
#include "game/player/Building.h"

namespace kelvos {

// The entity must carry a BuildingComp with a BuildingTO, as both are dereferenced here.
ContractEventData::ContractEventData(kelvos::Contract* contract, SmartEntity* entity, bool silent, bool sendBILog)
    : Contract(contract),
      Silent(silent),
      SendBILog(sendBILog),
      Entity(entity),
      BuildingVO(entity->BuildingComp->BuildingType),
      BuildingKey(entity->BuildingComp->BuildingTO->Key) {}

}  // namespace kelvos
