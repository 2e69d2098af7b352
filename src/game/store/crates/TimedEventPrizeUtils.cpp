#include "game/store/crates/TimedEventPrizeUtils.h"

#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"

namespace kelvos {

PrizeType TimedEventPrizeUtils::GetDeployablePrizeType(const std::string&) {
    NotBuilt();
    return PrizeType::None;
}

int32_t TimedEventPrizeUtils::GetUnitPrizeAmountRemaining(PrizeType, const std::string&) {
    NotBuilt();
    return 0;
}

int32_t TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType, const std::string&, bool, float) {
    NotBuilt();
    return 0;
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
