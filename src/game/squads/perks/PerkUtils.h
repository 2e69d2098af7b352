#pragma once

namespace kelvos {
class ActivatedPerkData;
class BuildingTypeVO;
class PerkEffectVO;
}  // namespace kelvos

// What perks do to generators. The server does the same sums and the results enter the resource checksum:
// keep the single precision and the separate roundings.
namespace kelvos::ResourceGenerationPerkUtils {

// Currency per second, without perks; 0 for a record that makes nothing.
float BaseCurrencyRate(BuildingTypeVO* building);
int32_t GetPerkAdjustedAccruedCurrency(BuildingTypeVO* building, uint32_t startTime, uint32_t endTime,
                                       const std::vector<Ref<ActivatedPerkData>>& perks);
int32_t GetPerkAdjustSecondsTillFull(BuildingTypeVO* building, float remainingAmountTillFull, uint32_t currentTime,
                                     const std::vector<Ref<ActivatedPerkData>>& perks);
// Per hour, with the perks that are active now.
int32_t GetCurrentCurrencyGenerationRate(BuildingTypeVO* building, const std::vector<Ref<ActivatedPerkData>>& perks);
// Moves what every idle generator has made so far into its storage, so that a perk's record can be dropped.
void ProcessResouceGenPerkEffectsIntoStorage(const std::vector<Ref<ActivatedPerkData>>& perks);

}  // namespace kelvos::ResourceGenerationPerkUtils

// In all that follows, effects of one kind add up, and the factors are not clamped.
namespace kelvos::ContractCostPerkUtils {

bool CanApplyEffect(PerkEffectVO* effect, BuildingTypeVO* building);
float GetDiscountedCostMultiplier(BuildingTypeVO* building, const std::vector<std::string>& effectIds);

}  // namespace kelvos::ContractCostPerkUtils

namespace kelvos::ContractTimePerkUtils {

bool CanApplyEffect(PerkEffectVO* effect, BuildingTypeVO* building);
float GetTimeReductionMultiplier(BuildingTypeVO* building, const std::vector<std::string>& effectIds);

}  // namespace kelvos::ContractTimePerkUtils

namespace kelvos::RelocationCostPerkUtils {

bool CanApplyEffect(PerkEffectVO* effect);
// In stars.
int32_t GetRelocationCostDiscount(const std::vector<std::string>& effectIds);

}  // namespace kelvos::RelocationCostPerkUtils

namespace kelvos::TroopRequestPerkUtils {

// In seconds.
int32_t GetTroopRequestPerkTimeReduction(const std::vector<std::string>& effectIds);

}  // namespace kelvos::TroopRequestPerkUtils
