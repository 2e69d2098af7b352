/*
 * Gathers the supplies that share one row of a crate's odds and turns them into texts for chance
 * and amount. The constructor puts the first supply in through Merge, and each later Merge adds
 * one pool entry and may widen the range of amounts. The chance is the row's share of the pool's
 * entries, so it is final once the last supply is merged.
 */
#include "game/store/rewards/CrateInfoTO.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

CrateInfoRewardCategory::CrateInfoRewardCategory(std::string uid, CrateSupplyVO* supply, std::string categoryKey,
                                                 std::string iconName, std::string featuredUid,
                                                 std::string featuredName, std::string featuredNameColorKey,
                                                 int totalSuppliesInPool, int playerHQLevel)
    : Uid(std::move(uid)),
      Type(supply->Type()),
      CategoryKey(std::move(categoryKey)),
      IconName(std::move(iconName)),
      FeaturedUid(std::move(featuredUid)),
      FeaturedName(std::move(featuredName)),
      FeaturedNameColorKey(std::move(featuredNameColorKey)),
      totalSuppliesInPool(totalSuppliesInPool),
      playerHQLevel(playerHQLevel) {
    Merge(supply);
}

void CrateInfoRewardCategory::Merge(CrateSupplyVO* supply) {
    UpdateSupplyCount(supply);
    UpdateMinMaxAmountInCategory(supply);
}

void CrateInfoRewardCategory::UpdateSupplyCount(CrateSupplyVO* supply) {
    Supplies.emplace_back(supply);
}

void CrateInfoRewardCategory::UpdateMinMaxAmountInCategory(CrateSupplyVO* supply) {
    int amount = supply->Amount();
    if (amount < 1 && !supply->ScalingUid().empty()) {
        // A scaling uid that the content lacks counts as no amount, rather than stopping the whole screen.
        const auto* scale = Service::StaticDataController->GetOptional<CrateSupplyScaleVO>(supply->ScalingUid());
        amount = scale ? scale->GetHQScaling(playerHQLevel) : 0;
    }
    // An amount still below 1 leaves the range alone, though the supply has already been counted
    // for the chance.
    if (amount >= 1) {
        minAmount = std::min(minAmount, amount);
        maxAmount = std::max(maxAmount, amount);
    }
}

// With 8 entries in the pool, 3 give 37.5 and so 38, while 1 gives 12.5 and so 12.
int CrateInfoRewardCategory::Chance() const {
    return RoundToInt(100.0 * CountOf(Supplies) / totalSuppliesInPool);
}

// One entry in 200 is 0.5 percent, which rounds to 0 and reads "<1%".
std::string CrateInfoRewardCategory::ChanceText() const {
    return Chance() < 1 ? "<1%" : Concat(Chance(), "%");
}

std::string CrateInfoRewardCategory::Amount() const {
    // Without any amount the minimum is still at its start value, above the maximum.
    const std::string least = Service::Lang->ThousandsSeparated(std::min(minAmount, maxAmount));
    // Amounts of 50 and 200 read "x 50-200", a single amount "x 50", none "x 0".
    return minAmount < maxAmount ? Concat("x ", least, "-", Service::Lang->ThousandsSeparated(maxAmount))
                                 : Concat("x ", least);
}

// DetermineFeaturedSupplyProperties writes the pool's uid before the colon.
std::string CrateInfoRewardCategory::GetPoolTypeId() const {
    return FeaturedUid.substr(0, FeaturedUid.find(':'));
}

}  // namespace kelvos
