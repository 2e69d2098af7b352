#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class CrateData;
}  // namespace kelvos

// Taking currency from the player, and what crystals can buy.
namespace kelvos::GameUtils {

// None of these tests whether the player has enough.
void SpendCurrency(int32_t credits, int32_t materials, int32_t contraband, int32_t reputation, int32_t crystals,
                   bool playSound);
void SpendCurrency(int32_t credits, int32_t materials, int32_t contraband, bool playSound);
void SpendCurrency(const std::vector<std::string>& cost, bool playSound);
void SpendCurrencyWithMultiplier(int32_t credits, int32_t materials, int32_t contraband, float multiplier,
                                 bool playSound);
void SpendHQScaledCurrency(const std::vector<std::string>& cost, bool playSound);
// Gives back what SpendHQScaledCurrency took for the same cost, when the server refused what it paid for.
void RefundHQScaledCurrency(const std::vector<std::string>& cost);

// What does not fit is lost.
void GrantSoftCurrencies(int32_t credits, int32_t materials, int32_t contraband);

// A price of 0 is paid with nothing and a negative one refused; a player who is short is offered the store.
bool SpendCrystals(int32_t crystals);
void PromptToBuyCrystals();
void OnBuyMoreCrystals(const Cookie& result, const Cookie& cookie);
void OpenStoreWithTab(StoreTab tabToSelect);
void OpenInventoryCrateModal(CrateData* crateData, Delegate<void(const Cookie&, const Cookie&)> modalResult);

bool BuySoftCurrencyWithCrystals(CurrencyType currency, int32_t amount, int32_t crystals,
                                 const std::string& purchaseContext);
bool BuySoftCurrenciesWithCrystals(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals,
                                   const std::string& purchaseContext);
// Takes the result of a dialog that offered missing currency. True: it is there now, go on.
bool HandleSoftCurrencyFlow(const Cookie& result, const Cookie& cookie);

// Packs are numbered from 1.
bool BuyProtectionPackWithCrystals(int32_t packNumber);
int32_t GetProtectionTimeRemaining();
bool BuyNextKobit(bool allKobitsWereBusy);

// Tells the player when there is not.
bool HasEnoughCurrencyStorage(CurrencyType currency, int32_t amount);
void ShowNotEnoughStorageMessage(CurrencyType currency);

}  // namespace kelvos::GameUtils
