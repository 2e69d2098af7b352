#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class BuildingTypeVO;
class EpisodeTaskActionVO;
class StaticDataController;
}  // namespace kelvos

// What things cost. The server recomputes these prices, so every product keeps its single precision.
namespace kelvos::GameUtils {

// The one price curve: ceil(baseValue / A * exponent ^ (coefficient / A)), with A = COEF_EXP_ACCURACY.
// Mind the names: `coefficient` is the power and `exponent` the amount being priced. -1 for bad input.
int32_t CurrencyPow(int32_t baseValue, int32_t coefficient, float exponent);

int32_t SecondsToCrystals(int32_t seconds, bool prestige);
int32_t SecondsToCrystalsForBuilding(int32_t seconds, bool prestige, bool applySale = true);
int32_t SecondsToCrystalsForPerk(int32_t seconds);
int32_t SecondsToCrystalsForEpisodeTaskTimeGate(int32_t seconds);

int32_t CreditsCrystalCost(int32_t credits, bool applySale = true);
int32_t MaterialsCrystalCost(int32_t materials, bool applySale = true);
int32_t ContrabandCrystalCost(int32_t contraband, bool applySale = true);
int32_t MultiCurrencyCrystalCost(const OrderedMap<CurrencyType, int32_t>& costMap);

// A percentage from 1 to 99 is a sale; any other leaves the price alone.
bool IsSalePercentage(int32_t percentage);
int32_t ScaleByPercentage(int32_t value, int32_t percentage);
bool HasCreditSale();
bool HasAlloySale();
bool HasContrabandSale();
bool HasBuildingSpeedUpSale();

int32_t CrystalCostToInstantUpgrade(BuildingTypeVO* nextBuildingInfo, bool applySale = true);
int32_t CrystalCostToUpgradeAllWalls(int32_t oneWallCost, int32_t numWalls);
// The share of `totalCost` that is still due with `count` of `target` done.
int32_t CurrencyPercentile(int32_t count, int32_t target, int32_t totalCost);
int32_t EpisodeTaskProgressToCrystals(int32_t count, int32_t target, EpisodeTaskActionVO* taskActionVO);
// The price of the next worker for a player who owns `kobitIndex`; -1 if there is none for sale.
int32_t KobitCrystalCost(int32_t kobitIndex);
void GetCrystalPacks(std::vector<int32_t>& amounts, std::vector<int32_t>& prices);
void GetProtectionPacks(std::vector<int32_t>& durationsInMinutes, std::vector<int32_t>& crystals);

bool CanAffordCrystals(int32_t crystals);
bool CanAffordCredits(int32_t credits);
bool CanAffordMaterials(int32_t materials);
bool CanAffordContraband(int32_t contraband);
bool CanAffordReputation(int32_t reputation);
bool CanAffordCosts(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals = 0);

// A cost is a list of "currency:amount" texts; an HQ-scaled one has a scale's uid in place of the amount.
void GetCurrencyCost(const std::vector<std::string>& cost, int32_t& credits, int32_t& materials, int32_t& contraband,
                     int32_t& reputation, int32_t& crystals);
bool ParseCurrencyCostString(const std::string& costString, CurrencyType& type, int32_t& amount);
void ListToAdditiveMap(const std::vector<std::string>& list, OrderedMap<std::string, int32_t>& map);
CurrencyType GetCurrencyType(int32_t credits, int32_t materials, int32_t contraband);
OrderedMap<std::string, int32_t> GetHQScaledCostForPlayer(const std::vector<std::string>& cost);
OrderedMap<std::string, int32_t> GetHQScaledCost(const std::vector<std::string>& cost, int32_t hqLevel);
int32_t GetHQScaledValue(StaticDataController* sdc, const std::string& scalingUid, int32_t hqLevel);
void GetHQScaledCurrency(const std::vector<std::string>& cost, int32_t& credits, int32_t& materials,
                         int32_t& contraband, int32_t& reputation);
// Rounds down.
void MultiplyCurrency(float multiplier, int32_t& credits, int32_t& materials, int32_t& contraband);

}  // namespace kelvos::GameUtils
