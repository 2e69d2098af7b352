#pragma once

namespace kelvos {

class TournamentRewardsVO;
class UXElement;
class UXLabel;
class UXSprite;

KELVOS_ENUM(PrizeType, Building, Currency, Infantry, Hero, SpecialAttack, Unlock, Vehicle, Mercenary, Crate, None);

// Moves prizes out of the prize inventory, and shows the prizes of conflicts.
namespace TimedEventPrizeUtils {

PrizeType GetDeployablePrizeType(const std::string& upgradeGroup);
int32_t GetUnitPrizeAmountRemaining(PrizeType type, const std::string& prizeId);
// Gives what stays in the prize inventory.
int32_t TransferPrizeFromInventory(PrizeType type, const std::string& prizeId, bool animateFeedback = false,
                                   float animatedFeedbackDelay = 0.0f);

OrderedMap<std::string, Ref<TournamentRewardsVO>> GetTierRewardMap(const std::string& rewardGroupId);
void TrySetupConflictItemRewardView(TournamentRewardsVO* rewards, const std::string& planetId, UXLabel* prizeLabel,
                                    UXSprite* iconSprite, UXSprite* crateSprite, UXElement* unitElement,
                                    UXElement* basicElement, UXElement* advancedElement, UXElement* eliteElement,
                                    UXLabel* crateCountLabel, UXSprite* dataFragIcon,
                                    UXLabel* optionalUnitName = nullptr);
}  // namespace TimedEventPrizeUtils

}  // namespace kelvos
