#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class CostVO;
class CurrentPlayer;

KELVOS_ENUM(MissingCurrencyTypes, None, Soft, Hard, MultipleSoft, Invalid);

}  // namespace kelvos

// Arithmetic on cost records.
namespace kelvos::CostUtils {

MissingCurrencyTypes CheckForMissingCurrency(CurrentPlayer* player, CostVO* cost);
bool HasRequiredCurrency(CurrentPlayer* player, CostVO* cost);
// Spends all of it, or nothing.
bool DeductCost(CurrentPlayer* player, CostVO* cost);

int32_t GetNumCurrencyTypes(CostVO* cost);
CostVO* Combine(CostVO* a, CostVO* b);
int32_t ConvertToCrystalsForShardShop(CurrencyType type, int32_t amount);
CostVO* ConvertToCrystalsForShardShop(CostVO* cost);
// A price in several currencies becomes one in crystals.
CostVO* CombineCurrenciesForShards(CostVO* cost);

}  // namespace kelvos::CostUtils
