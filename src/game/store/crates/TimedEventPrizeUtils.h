#pragma once

namespace kelvos {

class IUpgradeableVO;
class InventoryStorage;
class TournamentRewardsVO;
class UXElement;
class UXLabel;
class UXSprite;

KELVOS_ENUM(PrizeType, Building, Currency, Infantry, Hero, SpecialAttack, Unlock, Vehicle, Mercenary, Crate, None);

// Moves prizes out of the prize inventory, and shows the prizes of conflicts.
namespace TimedEventPrizeUtils {

inline constexpr const char* CONFLICT_PRIZE_CRATE_MULTIPLIER = "CONFLICT_PRIZE_CRATE_MULTIPLIER";
inline constexpr const char* DATA_FRAG_ICON_QUALITY_FORMAT = "icoDataFragQ{0}";
inline constexpr float INSTRUCTION_ANIM_TIME = 2.0f;

PrizeType GetDeployablePrizeType(const std::string& upgradeGroup);
int32_t GetUnitPrizeAmountRemaining(PrizeType type, const std::string& prizeId);
// The level that the player's own buildings could train; null for a prize that is no unit.
IUpgradeableVO* GetFinalUnitFromPrize(PrizeType type, const std::string& upgradeGroup);
// Whether a sample finds room in the army's housing that holds it, as the server asks before it takes it in.
bool FindsRoom(const InventoryStorage* storage, const IUpgradeableVO* unit);
// Cuts the amount to what the storage takes, and tells what would stay behind.
void GetCurrencyAmountToTransfer(const std::string& currency, int32_t& amountToTransfer, int32_t& amountRemaining);
// Gives what stays in the prize inventory.
int32_t TransferPrizeFromInventory(PrizeType type, const std::string& prizeId, bool animateFeedback = false,
                                   float animatedFeedbackDelay = 0.0f);

// One record per tier, by tier uid.
OrderedMap<std::string, Ref<TournamentRewardsVO>> GetTierRewardMap(const std::string& rewardGroupId);
bool TrySetupConflictEndedRewardView(const std::vector<std::string>& rewardUids, UXLabel* label, UXSprite* sprite);
void TrySetupConflictItemRewardView(TournamentRewardsVO* rewards, const std::string& planetId, UXLabel* prizeLabel,
                                    UXSprite* iconSprite, UXSprite* crateSprite, UXElement* unitElement,
                                    UXElement* basicElement, UXElement* advancedElement, UXElement* eliteElement,
                                    UXLabel* crateCountLabel, UXSprite* dataFragIcon,
                                    UXLabel* optionalUnitName = nullptr);
}  // namespace TimedEventPrizeUtils

}  // namespace kelvos
