/*
 * Works out what perks are worth, in two ways. For generators time matters: activation records
 * become bonuses with a start and an end, these are cut into segments of constant bonus, and the
 * segments are turned into currency or seconds. For contracts, relocation and troop requests time
 * plays no part: the caller passes the effect ids that count, and the values of the matching
 * effects are added up. Nearly everything here is a pure calculation;
 * ProcessResouceGenPerkEffectsIntoStorage is the exception and writes to the player's buildings.
 */
#include "game/squads/perks/PerkUtils.h"

#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/ServerTime.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"

namespace kelvos {
namespace {

using RateBonuses = std::vector<CurrencyPerkEffectDataTO>;

// A window includes its own end, so the segment just before a perk's start gets that perk's bonus.
// The server counts the same way.
template <class Interval>
bool IsActiveDuringTimeWindow(const Interval& interval, uint32_t windowStart, uint32_t windowEnd) {
    // For a perk from 100 to 200, a window that ends at 100 counts and one that starts at 200 does
    // not. A window of no length, with both ends at now, asks whether the perk is running now, and
    // two callers below rely on that.
    return interval.StartTime <= windowEnd && windowStart < interval.EndTime;
}

// The bonuses keep the full span of their perk, even where it reaches beyond the window; clipping
// is left to CombineOverlappingBonuses. A perk with two matching effects yields two bonuses with
// the same span.
RateBonuses CollectRateBonuses(CurrencyType currency, uint32_t windowStart, uint32_t windowEnd,
                               const std::vector<Ref<ActivatedPerkData>>& perks) {
    RateBonuses bonuses;
    for (const ActivatedPerkData* perk : perks) {
        // A perk that this content does not know gives no bonus here.
        const auto* record = Service::StaticDataController->GetOptional<PerkVO>(perk->PerkId);
        if (!record || !IsActiveDuringTimeWindow(*perk, windowStart, windowEnd)) {
            continue;
        }
        for (const std::string& effectId : record->PerkEffects()) {
            const auto* effect = Service::StaticDataController->Get<PerkEffectVO>(effectId);
            if (effect->Type() == "generator" && effect->Currency() == currency) {
                bonuses.emplace_back(effect->GenerationRate(), perk->StartTime, perk->EndTime);
            }
        }
    }
    return bonuses;
}

// Cuts the window wherever a bonus starts or ends, and answers the segments that have one, in order of time.
RateBonuses CombineOverlappingBonuses(const RateBonuses& bonuses, uint32_t windowStart, uint32_t windowEnd) {
    // Take bonuses of 0.1 over 0 to 100 and 0.2 over 50 to 150, with a window from 20 to 120. The
    // cuts at 0, 50, 100 and 150 give 20 to 50 at 0.3, as the second bonus starts on that
    // segment's end, then 50 to 100 at 0.3 and 100 to 120 at 0.2.
    std::vector<uint32_t> boundaries;
    for (const CurrencyPerkEffectDataTO& bonus : bonuses) {
        boundaries.push_back(bonus.StartTime);
        boundaries.push_back(bonus.EndTime);
    }
    std::ranges::sort(boundaries);

    RateBonuses segments;
    // Equal boundaries, as when two perks start together, make a segment of no length, which adds
    // neither seconds nor currency.
    for (size_t i = 1; i < boundaries.size(); ++i) {
        const uint32_t from = boundaries[i - 1];
        const uint32_t to = boundaries[i];
        if (windowEnd < from || to < windowStart) {
            continue;
        }
        CurrencyPerkEffectDataTO segment(0, std::max(from, windowStart), std::min(to, windowEnd));
        for (const CurrencyPerkEffectDataTO& bonus : bonuses) {
            if (IsActiveDuringTimeWindow(bonus, segment.StartTime, segment.EndTime)) {
                segment.AdjustRateBonus(bonus.RateBonus);
            }
        }
        // Stretches without a bonus are left out, so a caller that needs the whole window has to
        // account for the missing seconds itself.
        if (segment.RateBonus != 0) {
            segments.push_back(segment);
        }
    }
    return segments;
}

// The member pointer picks which value to add and the predicate picks which effects count. No ids
// give 0, and an id listed twice counts twice.
template <class Value, class Applies>
Value SumPerkEffects(const std::vector<std::string>& effectIds, Value (PerkEffectVO::*value)() const, Applies applies) {
    Value sum = 0;
    for (const std::string& effectId : effectIds) {
        auto* effect = Service::StaticDataController->Get<PerkEffectVO>(effectId);
        if (applies(effect)) {
            sum += (effect->*value)();
        }
    }
    return sum;
}

}  // namespace

namespace ResourceGenerationPerkUtils {

float BaseCurrencyRate(BuildingTypeVO* building) {
    return building->CycleTime() == 0
               ? 0.0f
               : static_cast<float>(building->Produce()) / static_cast<float>(building->CycleTime());
}

int32_t GetPerkAdjustedAccruedCurrency(BuildingTypeVO* building, uint32_t startTime, uint32_t endTime,
                                       const std::vector<Ref<ActivatedPerkData>>& perks) {
    // The unsigned difference wraps when the end lies before the start, and the cast makes it
    // negative again: 100 minus 160 becomes -60, which ends in the 0 below.
    auto secondsLeft = static_cast<int32_t>(endTime - startTime);
    if (secondsLeft <= 0) {
        return 0;
    }
    // The order in which bonuses are summed shows in the last bit of a float.
    RateBonuses bonuses = CollectRateBonuses(building->Currency(), startTime, endTime, perks);
    std::ranges::stable_sort(bonuses, std::greater(), &CurrencyPerkEffectDataTO::StartTime);

    const float rate = BaseCurrencyRate(building);
    int64_t accrued = 0;
    // Each segment is rounded down by itself. At 0.5 per second over 100 seconds, with a bonus of
    // 0.5 for the first 25, that is 18 from 18.75 plus 37 from 37.5, so 55, where one rounding at
    // the end would give 56. Whatever remains in secondsLeft had no bonus and earns the plain
    // rate.
    for (const CurrencyPerkEffectDataTO& segment : CombineOverlappingBonuses(bonuses, startTime, endTime)) {
        const int32_t seconds = std::min(segment.Duration, secondsLeft);
        accrued += FloorToInt(static_cast<float>(seconds) * (rate * (segment.RateBonus + 1.0f)));
        secondsLeft -= seconds;
    }
    accrued += FloorToInt(rate * static_cast<float>(secondsLeft));
    return static_cast<int32_t>(std::min<int64_t>(accrued, std::numeric_limits<int32_t>::max()));
}

int32_t GetPerkAdjustSecondsTillFull(BuildingTypeVO* building, float remainingAmountTillFull, uint32_t currentTime,
                                     const std::vector<Ref<ActivatedPerkData>>& perks) {
    const float rate = BaseCurrencyRate(building);
    // Avoids a division by zero further down. The caller cannot tell this 0 from that of a storage
    // that is already full.
    if (rate == 0) {
        return 0;
    }
    // Asks for perks running at this moment, so every bonus has already started and the segments
    // follow one another without a gap until the last one ends. The loop relies on this when it
    // simply adds up durations.
    RateBonuses bonuses = CollectRateBonuses(building->Currency(), currentTime, currentTime, perks);
    // Sorted by end here but by start above. The boundaries are sorted separately, so this changes
    // just the order in which bonuses are summed.
    std::ranges::stable_sort(bonuses, std::less(), &CurrencyPerkEffectDataTO::EndTime);

    float remaining = remainingAmountTillFull;
    int32_t seconds = 0;
    for (const CurrencyPerkEffectDataTO& segment :
         CombineOverlappingBonuses(bonuses, currentTime, std::numeric_limits<uint32_t>::max())) {
        if (remaining <= 0) {
            break;
        }
        // With a rate of 1, 100 still to make and a bonus of 1.0 for another 30 seconds, the
        // segment makes 60, which leaves 40 for the plain rate: 30 + 40 = 70 seconds.
        const float boostedRate = rate * (segment.RateBonus + 1.0f);
        const float amount = static_cast<float>(segment.Duration) * boostedRate;
        if (remaining < amount) {
            return seconds + FloorToInt(remaining / boostedRate);
        }
        seconds += segment.Duration;
        remaining -= amount;
    }
    return remaining > 0 ? seconds + FloorToInt(remaining / rate) : seconds;
}

int32_t GetCurrentCurrencyGenerationRate(BuildingTypeVO* building, const std::vector<Ref<ActivatedPerkData>>& perks) {
    const float baseRate = BaseCurrencyRate(building);
    const uint32_t now = ServerTime::Time();
    float rate = baseRate;
    for (const CurrencyPerkEffectDataTO& bonus : CollectRateBonuses(building->Currency(), now, now, perks)) {
        // Bonuses apply to the base rate and do not compound: 0.5 per second with 0.1 and 0.2
        // gives 0.65, or 2340 per hour.
        rate += baseRate * bonus.RateBonus;
    }
    return RoundToInt(rate * DateUtils::SECONDS_IN_HOUR);
}

void ProcessResouceGenPerkEffectsIntoStorage(const std::vector<Ref<ActivatedPerkData>>& perks) {
    const uint32_t now = ServerTime::Time();
    // The player's own generators, whatever board is shown: in a battle or on a visit the board's generators are
    // another base's, and the home base's would lose what their perks made.
    for (Building* generator : Service::CurrentPlayer->Map->Buildings) {
        BuildingTypeVO* type = Service::StaticDataController->GetOptional<BuildingTypeVO>(generator->Uid);
        if (!type || type->Type() != BuildingType::Resource ||
            Service::ISupportController->FindCurrentContract(generator->Key)) {
            continue;
        }
        // Has to come before LastCollectTime moves, and with the records that cover the time since
        // then still in the list: once it has moved, that time is not counted again. The fraction
        // lost in rounding down is not carried over either.
        const int64_t accrued = GetPerkAdjustedAccruedCurrency(type, generator->LastCollectTime, now, perks);
        generator->LastCollectTime = now;
        // What does not fit is lost: with room for 1000, 900 stored and 250 accrued, the result is
        // 1000.
        generator->CurrentStorage =
            static_cast<int32_t>(std::min<int64_t>(type->Storage(), generator->CurrentStorage + accrued));
        generator->AccruedCurrency = generator->CurrentStorage;
    }
}

}  // namespace ResourceGenerationPerkUtils

bool ContractCostPerkUtils::CanApplyEffect(PerkEffectVO* effect, BuildingTypeVO* building) {
    return effect->Type() == "contractCost" && building && effect->PerkBuilding() == building->Type();
}

float ContractCostPerkUtils::GetDiscountedCostMultiplier(BuildingTypeVO* building,
                                                         const std::vector<std::string>& effectIds) {
    const auto applies = [building](PerkEffectVO* effect) { return CanApplyEffect(effect, building); };
    // Discounts add up before they are taken off: 0.1 and 0.2 give a factor of 0.7, not 0.72.
    return 1.0f - SumPerkEffects(effectIds, &PerkEffectVO::ContractDiscount, applies);
}

bool ContractTimePerkUtils::CanApplyEffect(PerkEffectVO* effect, BuildingTypeVO* building) {
    return effect->Type() == "contractTime" && building && effect->PerkBuilding() == building->Type();
}

float ContractTimePerkUtils::GetTimeReductionMultiplier(BuildingTypeVO* building,
                                                        const std::vector<std::string>& effectIds) {
    const auto applies = [building](PerkEffectVO* effect) { return CanApplyEffect(effect, building); };
    return 1.0f - SumPerkEffects(effectIds, &PerkEffectVO::ContractTimeReduction, applies);
}

bool RelocationCostPerkUtils::CanApplyEffect(PerkEffectVO* effect) {
    return effect->Type() == "relocation" && effect->PerkBuilding() == BuildingType::NavigationCenter;
}

int32_t RelocationCostPerkUtils::GetRelocationCostDiscount(const std::vector<std::string>& effectIds) {
    // A whole amount and not a factor like the two multipliers above. No building is passed,
    // because the effect itself has to name the navigation center.
    return SumPerkEffects(effectIds, &PerkEffectVO::RelocationDiscount, CanApplyEffect);
}

int32_t TroopRequestPerkUtils::GetTroopRequestPerkTimeReduction(const std::vector<std::string>& effectIds) {
    return SumPerkEffects(effectIds, &PerkEffectVO::TroopRequestTimeDiscount, [](const PerkEffectVO* effect) {
        return effect->Type() == "troopRequestTime" && effect->PerkBuilding() == BuildingType::Squad;
    });
}

}  // namespace kelvos
