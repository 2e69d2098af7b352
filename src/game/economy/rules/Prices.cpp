/*
 * Turns times and amounts of currency into crystal prices, reads costs and packs out of text, and
 * compares costs with what the player holds. Time and currency prices run through CurrencyPow,
 * each kind with its own pair of values from GameConstants, and some are then reduced by
 * ScaleByPercentage. HQ-scaled costs look their amounts up in the static data by headquarters
 * level. Nothing is spent here: the functions keep no state of their own and give results back as
 * return values or through reference parameters. CurrencyPow and KobitCrystalCost answer -1 where
 * they have no price.
 */
#include "game/economy/rules/Prices.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"

namespace kelvos::GameUtils {
namespace {

// The curve is fed hours, not seconds, and the division is done in floating point so that part of
// an hour still counts: 5400 seconds go in as 1.5.
int32_t PriceOfTime(int32_t coefficient, int32_t exponent, int32_t seconds) {
    return CurrencyPow(coefficient, exponent, static_cast<float>(seconds) / DateUtils::SECONDS_IN_HOUR);
}

// The curve and the sale are each rounded up.
int32_t PriceOfCurrency(int32_t coefficient, int32_t exponent, int32_t amount, int32_t salePercentage) {
    return ScaleByPercentage(CurrencyPow(coefficient, exponent, static_cast<float>(amount)), salePercentage);
}

// Two lists that pair by position: both whole, or both empty.
void ParsePacks(const std::string& sizesText, const std::string& pricesText, std::vector<int32_t>& sizes,
                std::vector<int32_t>& prices) {
    CellReaders::Packs packs = CellReaders::ReadPacks(sizesText, pricesText);
    sizes = std::move(packs.sizes);
    prices = std::move(packs.prices);
}

}  // namespace

// With an accuracy of 1000, a baseValue of 2000 and a coefficient of 500 give a scale of 2 and a
// power of 0.5, so an exponent of 16 costs 2 * 4 = 8. An exponent of 0 is valid and costs 0, since
// the power is above 0 by then. The accuracy is checked with the arguments because both divisions
// below depend on it.
int32_t CurrencyPow(int32_t baseValue, int32_t coefficient, float exponent) {
    if (exponent < 0 || baseValue < 1 || coefficient < 1 || GameConstants::COEF_EXP_ACCURACY < 1) {
        return -1;
    }
    const auto accuracy = static_cast<float>(GameConstants::COEF_EXP_ACCURACY);
    const float scale = static_cast<float>(baseValue) / accuracy;
    const float power = static_cast<float>(coefficient) / accuracy;
    // Raised in double and then narrowed, which every maths library rounds alike.
    const auto raised = static_cast<float>(std::pow(double{exponent}, double{power}));
    return CeilToInt(scale * raised);
}

// Prestige selects a separate pair of curve values; the formula stays the same.
int32_t SecondsToCrystals(int32_t seconds, bool prestige) {
    if (prestige) {
        return PriceOfTime(GameConstants::CRYSTALS_SPEED_UP_PRESTIGE_COEFFICIENT,
                           GameConstants::CRYSTALS_SPEED_UP_PRESTIGE_EXPONENT, seconds);
    }
    return PriceOfTime(GameConstants::CRYSTALS_SPEED_UP_COEFFICIENT, GameConstants::CRYSTALS_SPEED_UP_EXPONENT,
                       seconds);
}

// Without the sale the percentage passed is 0, which ScaleByPercentage treats as no sale, so the
// price comes through unchanged.
int32_t SecondsToCrystalsForBuilding(int32_t seconds, bool prestige, bool applySale) {
    return ScaleByPercentage(SecondsToCrystals(seconds, prestige),
                             applySale ? GameConstants::CRYSTALS_SPEED_UP_BUILDING_LEVER_PERCENTAGE : 0);
}

int32_t SecondsToCrystalsForPerk(int32_t seconds) {
    return PriceOfTime(GameConstants::SQUADPERK_CRYSTALS_SPEED_UP_COEFFICIENT,
                       GameConstants::SQUADPERK_CRYSTALS_SPEED_UP_EXPONENT, seconds);
}

int32_t SecondsToCrystalsForEpisodeTaskTimeGate(int32_t seconds) {
    return PriceOfTime(GameConstants::CRYSTALS_SPEED_UP_TIME_GATE_COEFFICIENT,
                       GameConstants::CRYSTALS_SPEED_UP_TIME_GATE_EXPONENT, seconds);
}

// The sale percentage is applied to the finished crystal price, not to the credits that go into
// the curve.
int32_t CreditsCrystalCost(int32_t credits, bool applySale) {
    const int32_t sale = applySale ? GameConstants::CREDITS_LEVER_PERCENTAGE : 0;
    return PriceOfCurrency(GameConstants::CREDITS_COEFFICIENT, GameConstants::CREDITS_EXPONENT, credits, sale);
}

// Materials are priced by the constants named ALLOY; the two words stand for the same currency
// here, as in HasAlloySale.
int32_t MaterialsCrystalCost(int32_t materials, bool applySale) {
    const int32_t sale = applySale ? GameConstants::ALLOY_LEVER_PERCENTAGE : 0;
    return PriceOfCurrency(GameConstants::ALLOY_COEFFICIENT, GameConstants::ALLOY_EXPONENT, materials, sale);
}

int32_t ContrabandCrystalCost(int32_t contraband, bool applySale) {
    const int32_t sale = applySale ? GameConstants::CONTRABAND_LEVER_PERCENTAGE : 0;
    return PriceOfCurrency(GameConstants::CONTRABAND_COEFFICIENT, GameConstants::CONTRABAND_EXPONENT, contraband, sale);
}

// Each currency is priced on its own curve, with its sale applied, and rounded up before the sum
// is taken. Entries of other kinds, such as crystals or reputation, add nothing to the price.
int32_t MultiCurrencyCrystalCost(const OrderedMap<CurrencyType, int32_t>& costMap) {
    int32_t crystals = 0;
    for (const auto& [currency, amount] : costMap) {
        if (currency == CurrencyType::Credits) {
            crystals += CreditsCrystalCost(amount);
        } else if (currency == CurrencyType::Materials) {
            crystals += MaterialsCrystalCost(amount);
        } else if (currency == CurrencyType::Contraband) {
            crystals += ContrabandCrystalCost(amount);
        }
    }
    return crystals;
}

// Both ends are left out: 100 would be the full price anyway, and 0 means that no sale is set
// rather than that things are free.
bool IsSalePercentage(int32_t percentage) {
    return percentage > 0 && percentage < 100;
}

int32_t ScaleByPercentage(int32_t value, int32_t percentage) {
    return IsSalePercentage(percentage)
               ? CeilToInt(static_cast<float>(value) * (static_cast<float>(percentage) / 100.0f))
               : value;
}

bool HasCreditSale() {
    return IsSalePercentage(GameConstants::CREDITS_LEVER_PERCENTAGE);
}

bool HasAlloySale() {
    return IsSalePercentage(GameConstants::ALLOY_LEVER_PERCENTAGE);
}

bool HasContrabandSale() {
    return IsSalePercentage(GameConstants::CONTRABAND_LEVER_PERCENTAGE);
}

bool HasBuildingSpeedUpSale() {
    return IsSalePercentage(GameConstants::CRYSTALS_SPEED_UP_BUILDING_LEVER_PERCENTAGE);
}

// Four separately rounded prices are added: one for each currency of the upgrade and one for its
// building time. Pricing a combined amount would give another result, because the curve need not
// be linear. The applySale flag governs all four parts alike.
int32_t CrystalCostToInstantUpgrade(BuildingTypeVO* nextBuildingInfo, bool applySale) {
    return CreditsCrystalCost(nextBuildingInfo->UpgradeCredits(), applySale) +
           MaterialsCrystalCost(nextBuildingInfo->UpgradeMaterials(), applySale) +
           ContrabandCrystalCost(nextBuildingInfo->UpgradeContraband(), applySale) +
           SecondsToCrystalsForBuilding(nextBuildingInfo->Time(), nextBuildingInfo->Prestige(), applySale);
}

int32_t CrystalCostToUpgradeAllWalls(int32_t oneWallCost, int32_t numWalls) {
    // The product is taken in 64 bits because it can pass the int32_t range: 300 walls at
    // 10,000,000 each make 3,000,000,000. The curve then prices that total once, not wall by wall.
    const auto materials = static_cast<float>(int64_t{oneWallCost} * numWalls);
    const int32_t price =
        CurrencyPow(GameConstants::UPGRADE_ALL_WALLS_COEFFICIENT, GameConstants::UPGRADE_ALL_WALL_EXPONENT, materials);
    // The tax multiplies a price that is already rounded up, and the result is rounded up again.
    // Merging the two steps could change the price by a crystal.
    return CeilToInt(static_cast<float>(price) * GameConstants::UPGRADE_ALL_WALLS_CONVENIENCE_TAX);
}

// With 3 of 4 done and a total of 10, the open share is 0.25, so 2.5 is rounded up to 3. A count
// equal to the target leaves 0 to pay. The division is done in float, as whole numbers would cut
// the share down to 0.
int32_t CurrencyPercentile(int32_t count, int32_t target, int32_t totalCost) {
    if (target == 0) {
        Service::Logger->Error("Failed to calculate percentile cost; cannot divide by target 0!");
        return 0;
    }
    // Only a warning, since a total of 0 still gives a valid result of 0.
    if (totalCost == 0) {
        Service::Logger->Warn("In calculating percentile cost, total cost is 0!");
    }
    return CeilToInt(static_cast<float>(totalCost) * (static_cast<float>(target - count) / static_cast<float>(target)));
}

// Prices the rest of a task as a share of the action's skip cost, so the price falls as the count
// nears the target.
int32_t EpisodeTaskProgressToCrystals(int32_t count, int32_t target, EpisodeTaskActionVO* taskActionVO) {
    if (!taskActionVO) {
        Service::Logger->Error("Failed to calculate percentile cost; taskActionVO is NULL!");
        return 0;
    }
    return CurrencyPercentile(count, target, taskActionVO->SkipCost());
}

// The constant lists the prices separated by spaces, and the index counts from 0. With "0 250
// 500", index 1 costs 250, while index 3 gives -1. An entry that is not a number also gives -1,
// which SpendCrystals refuses, so BuyNextKobit stops there.
int32_t KobitCrystalCost(int32_t kobitIndex) {
    const std::vector<std::string> prices = Text::Split(GameConstants::KOBIT_CRYSTAL_COSTS, ' ');
    return kobitIndex >= 0 && kobitIndex < CountOf(prices) ? ParseInt(prices[kobitIndex]).value_or(-1) : -1;
}

void GetCrystalPacks(std::vector<int32_t>& amounts, std::vector<int32_t>& prices) {
    ParsePacks(GameConstants::CRYSTAL_PACK_AMOUNT, GameConstants::CRYSTAL_PACK_COST_USD, amounts, prices);
}

// Entry i of one list belongs to entry i of the other. BuyProtectionPackWithCrystals numbers the
// packs from 1 and subtracts 1 to index them.
void GetProtectionPacks(std::vector<int32_t>& durationsInMinutes, std::vector<int32_t>& crystals) {
    ParsePacks(GameConstants::PROTECTION_DURATION, GameConstants::PROTECTION_CRYSTAL_COSTS, durationsInMinutes,
               crystals);
}

// Compares only, so a price of -1 passes whenever the balance is not negative. SpendCrystals
// therefore sorts out negative prices before it asks.
bool CanAffordCrystals(int32_t crystals) {
    return Service::CurrentPlayer->CurrentCrystalsAmount() >= crystals;
}

bool CanAffordCredits(int32_t credits) {
    return Service::CurrentPlayer->CurrentCreditsAmount() >= credits;
}

bool CanAffordMaterials(int32_t materials) {
    return Service::CurrentPlayer->CurrentMaterialsAmount() >= materials;
}

bool CanAffordContraband(int32_t contraband) {
    return Service::CurrentPlayer->CurrentContrabandAmount() >= contraband;
}

bool CanAffordReputation(int32_t reputation) {
    return Service::CurrentPlayer->CurrentReputationAmount() >= reputation;
}

// Reputation is not part of this test; a cost that includes it needs CanAffordReputation as well.
bool CanAffordCosts(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals) {
    return CanAffordCrystals(crystals) && CanAffordCredits(credits) && CanAffordMaterials(materials) &&
           CanAffordContraband(contraband);
}

// All five outputs are overwritten, whatever the list holds, so callers need not clear them first.
void GetCurrencyCost(const std::vector<std::string>& cost, int32_t& credits, int32_t& materials, int32_t& contraband,
                     int32_t& reputation, int32_t& crystals) {
    const OrderedMap<std::string, int32_t> amounts = ListToMap(cost);
    credits = GetOr(amounts, InventoryStorage::INVENTORY_CREDITS);
    materials = GetOr(amounts, InventoryStorage::INVENTORY_MATERIALS);
    contraband = GetOr(amounts, InventoryStorage::INVENTORY_CONTRABAND);
    reputation = GetOr(amounts, InventoryStorage::INVENTORY_REPUTATION);
    crystals = GetOr(amounts, InventoryStorage::INVENTORY_CRYSTALS);
}

bool ParseCurrencyCostString(const std::string& costString, CurrencyType& type, int32_t& amount) {
    // Both outputs are set to their failure values first, so each early return leaves None and -1
    // behind.
    type = CurrencyType::None;
    amount = -1;
    if (costString.empty()) {
        Service::Logger->Error("ParseCurrencyCostString failed becuase cost string was null or empty");
        return false;
    }
    const std::vector<std::string> parts = Text::Split(costString, ':');
    // Only the first two parts are read; text after a second colon is ignored.
    const std::optional<int32_t> number = parts.size() < 2 ? std::nullopt : ParseInt(parts[1]);
    if (!number) {
        Service::Logger->Error("ParseCurrencyCostString failed becuase cost string was invalid: " + costString);
        return false;
    }
    type = StringUtils::ParseEnum<CurrencyType>(parts[0]);
    amount = *number;
    return true;
}

// Adds to whatever the map already holds, so several lists can be gathered in one map and repeated
// keys sum up: "credits:5" and "credits:7" give 12. Entries without a colon are skipped.
void ListToAdditiveMap(const std::vector<std::string>& list, OrderedMap<std::string, int32_t>& map) {
    for (const std::string& item : list) {
        std::string key;
        if (int32_t amount = 0; ParseMapString(item, key, amount)) {
            map[key] += amount;
        }
    }
}

// When several amounts are set, the first in the order credits, materials, contraband wins. The
// test is for nonzero, so a negative amount counts too.
CurrencyType GetCurrencyType(int32_t credits, int32_t materials, int32_t contraband) {
    if (credits != 0) {
        return CurrencyType::Credits;
    }
    if (materials != 0) {
        return CurrencyType::Materials;
    }
    return contraband != 0 ? CurrencyType::Contraband : CurrencyType::None;
}

OrderedMap<std::string, int32_t> GetHQScaledCostForPlayer(const std::vector<std::string>& cost) {
    return GetHQScaledCost(cost, Service::CurrentPlayer->Map->FindHighestHqLevel());
}

// The part after the colon is the uid of a scale, not a number. Entries without exactly two parts
// and amounts of 0 or less are left out of the map. Unlike in ListToAdditiveMap, a repeated
// currency is not summed: the last positive amount replaces the earlier one.
OrderedMap<std::string, int32_t> GetHQScaledCost(const std::vector<std::string>& cost, int32_t hqLevel) {
    OrderedMap<std::string, int32_t> amounts;
    for (const std::string& entry : cost) {
        const std::vector<std::string> parts = Text::Split(entry, ':');
        const int32_t amount =
            parts.size() == 2 ? GetHQScaledValue(Service::StaticDataController, parts[1], hqLevel) : 0;
        if (amount > 0) {
            amounts[parts[0]] = amount;
        }
    }
    return amounts;
}

int32_t GetHQScaledValue(StaticDataController* sdc, const std::string& scalingUid, int32_t hqLevel) {
    return sdc->Get<CrateSupplyScaleVO>(scalingUid)->GetHQScaling(hqLevel);
}

// Works at the level of the player's highest headquarters. There is no output for crystals, so
// SpendHQScaledCurrency passes 0 for them.
void GetHQScaledCurrency(const std::vector<std::string>& cost, int32_t& credits, int32_t& materials,
                         int32_t& contraband, int32_t& reputation) {
    const OrderedMap<std::string, int32_t> amounts = GetHQScaledCostForPlayer(cost);
    credits = GetOr(amounts, InventoryStorage::INVENTORY_CREDITS);
    materials = GetOr(amounts, InventoryStorage::INVENTORY_MATERIALS);
    contraband = GetOr(amounts, InventoryStorage::INVENTORY_CONTRABAND);
    reputation = GetOr(amounts, InventoryStorage::INVENTORY_REPUTATION);
}

void MultiplyCurrency(float multiplier, int32_t& credits, int32_t& materials, int32_t& contraband) {
    // Not only a shortcut: a large amount would not survive the way through a float.
    if (multiplier == 1.0f) {
        return;
    }
    // The loop goes over pointers so that it writes back into the caller's variables. Each amount
    // is rounded down on its own: 5 at 1.5 becomes 7.
    for (int32_t* amount : {&credits, &materials, &contraband}) {
        *amount = FloorToInt(static_cast<float>(*amount) * multiplier);
    }
}

}  // namespace kelvos::GameUtils
