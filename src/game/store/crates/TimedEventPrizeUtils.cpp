#include "game/store/crates/TimedEventPrizeUtils.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"

namespace kelvos {

PrizeType TimedEventPrizeUtils::GetDeployablePrizeType(const std::string& upgradeGroup) {
    if (Service::StarshipUpgradeCatalog->HasUpgradeGroup(upgradeGroup)) {
        return PrizeType::SpecialAttack;
    }
    const TroopTypeVO* first = Service::TroopUpgradeCatalog->HasUpgradeGroup(upgradeGroup)
                                   ? Service::TroopUpgradeCatalog->GetMinLevel(upgradeGroup)
                                   : nullptr;
    if (!first) {
        return PrizeType::None;
    }
    switch (first->Type()) {
        case TroopType::Vehicle:
            return PrizeType::Vehicle;
        case TroopType::Mercenary:
            return PrizeType::Mercenary;
        case TroopType::Hero:
            return PrizeType::Hero;
        case TroopType::Invalid:
            return PrizeType::None;
        default:
            return PrizeType::Infantry;
    }
}

int32_t TimedEventPrizeUtils::GetUnitPrizeAmountRemaining(PrizeType type, const std::string& prizeId) {
    const PrizeInventory& prizes = *Service::CurrentPlayer->Prizes;
    switch (type) {
        case PrizeType::Infantry:
        case PrizeType::Hero:
        case PrizeType::Vehicle:
        case PrizeType::Mercenary:
            return prizes.GetTroopAmount(prizeId);
        case PrizeType::SpecialAttack:
            return prizes.GetSpecialAttackAmount(prizeId);
        default:
            return 0;
    }
}

int32_t TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType type, const std::string& prizeId, bool, float) {
    NotBuilt();
    // Nothing moves yet, so everything stays where it was.
    if (type == PrizeType::Currency) {
        return Service::CurrentPlayer->Prizes->GetResourceAmount(prizeId);
    }
    return GetUnitPrizeAmountRemaining(type, prizeId);
}

OrderedMap<std::string, Ref<TournamentRewardsVO>> TimedEventPrizeUtils::GetTierRewardMap(const std::string&) {
    NotBuilt();
    return {};
}

void TimedEventPrizeUtils::TrySetupConflictItemRewardView(TournamentRewardsVO*, const std::string&, UXLabel*, UXSprite*,
                                                          UXSprite*, UXElement*, UXElement*, UXElement*, UXElement*,
                                                          UXLabel*, UXSprite*, UXLabel*) {
    NotBuilt();
}

}  // namespace kelvos
