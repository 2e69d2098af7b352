/*
 * Looks up a researched product's static data record by the contract's ProductUid and returns its
 * display name, with the delivery type choosing the record type.
 */
#include "game/ui/framework/screens/ContractNames.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/LangUtils.h"

namespace kelvos {

std::string ResearchedProductName(const Contract& contract) {
    StaticDataController& data = *Service::StaticDataController;
    switch (contract.DeliveryType) {
        case DeliveryType::UpgradeTroop:
            return LangUtils::GetTroopDisplayName(data.Get<TroopTypeVO>(contract.ProductUid));
        case DeliveryType::UpgradeStarship:
            return LangUtils::GetStarshipDisplayName(data.Get<SpecialAttackTypeVO>(contract.ProductUid));
        case DeliveryType::UpgradeEquipment:
            return LangUtils::GetEquipmentDisplayName(data.Get<EquipmentVO>(contract.ProductUid));
        // CancelScreen relies on the empty name to leave its title blank, and FinishNowScreen gets
        // it for a delivery type that neither it nor this switch names.
        default:
            return {};
    }
}

}  // namespace kelvos
