/*
 * Compares a price with what a player holds, spends it, and merges or converts prices.
 * HasRequiredCurrency and DeductCost both rest on CheckForMissingCurrency, so one rule decides
 * whether a price can be paid. CombineCurrenciesForShards counts the currencies with
 * GetNumCurrencyTypes and, from two on, hands over to the conversion into crystals. Combined and
 * converted prices are new records, and the records passed in are not changed.
 */
#include "game/economy/rules/CostUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/store/CostVO.h"

namespace kelvos::CostUtils {

// Crystals are checked first, so a lack of them hides a lack of the other currencies. An amount
// equal to the price is enough.
MissingCurrencyTypes CheckForMissingCurrency(CurrentPlayer* player, CostVO* cost) {
    if (!cost) {
        return MissingCurrencyTypes::Invalid;
    }
    if (player->CurrentCrystalsAmount() < cost->Crystals()) {
        return MissingCurrencyTypes::Hard;
    }
    const std::array isShort = {
        player->CurrentCreditsAmount() < cost->Credits(),
        player->CurrentMaterialsAmount() < cost->Materials(),
        player->CurrentContrabandAmount() < cost->Contraband(),
        player->CurrentReputationAmount() < cost->Reputation(),
    };
    switch (std::ranges::count(isShort, true)) {
        case 0:
            return MissingCurrencyTypes::None;
        case 1:
            return MissingCurrencyTypes::Soft;
        default:
            return MissingCurrencyTypes::MultipleSoft;
    }
}

bool HasRequiredCurrency(CurrentPlayer* player, CostVO* cost) {
    return CheckForMissingCurrency(player, cost) == MissingCurrencyTypes::None;
}

bool DeductCost(CurrentPlayer* player, CostVO* cost) {
    // A null cost counts as Invalid and ends here, before the cost is read below.
    if (!HasRequiredCurrency(player, cost)) {
        return false;
    }
    GameUtils::SpendCurrency(cost->Credits(), cost->Materials(), cost->Contraband(), cost->Reputation(),
                             cost->Crystals(), true);
    return true;
}

int32_t GetNumCurrencyTypes(CostVO* cost) {
    const std::array amounts = {cost->Credits(), cost->Materials(), cost->Contraband(), cost->Reputation(),
                                cost->Crystals()};
    // Crystals count as a type too: 500 credits with 20 crystals make 2.
    return static_cast<int32_t>(std::ranges::count_if(amounts, [](int32_t amount) { return amount > 0; }));
}

CostVO* Combine(CostVO* a, CostVO* b) {
    auto* sum = New<CostVO>();
    sum->SetUid(Format("COMBINED_{0}_{1}", a->Uid(), b->Uid()));
    sum->SetCredits(a->Credits() + b->Credits());
    sum->SetMaterials(a->Materials() + b->Materials());
    sum->SetContraband(a->Contraband() + b->Contraband());
    sum->SetReputation(a->Reputation() + b->Reputation());
    sum->SetCrystals(a->Crystals() + b->Crystals());
    return sum;
}

int32_t ConvertToCrystalsForShardShop(CurrencyType type, int32_t amount) {
    // Zero skips the curve, so an unused currency adds nothing whatever its coefficient and
    // exponent.
    if (amount == 0) {
        return 0;
    }
    const auto x = static_cast<float>(amount);
    switch (type) {
        case CurrencyType::Credits:
            return GameUtils::CurrencyPow(GameConstants::SHARD_SHOP_CREDITS_COEFFICIENT,
                                          GameConstants::SHARD_SHOP_CREDITS_EXPONENT, x);
        case CurrencyType::Materials:
            return GameUtils::CurrencyPow(GameConstants::SHARD_SHOP_ALLOY_COEFFICIENT,
                                          GameConstants::SHARD_SHOP_ALLOY_EXPONENT, x);
        case CurrencyType::Contraband:
            return GameUtils::CurrencyPow(GameConstants::SHARD_SHOP_CONTRABAND_COEFFICIENT,
                                          GameConstants::SHARD_SHOP_CONTRABAND_EXPONENT, x);
        default:
            return 0;
    }
}

CostVO* ConvertToCrystalsForShardShop(CostVO* cost) {
    // Reputation has no rate in crystals, so such a price comes back unconverted, as the same
    // record.
    if (cost->Reputation() > 0) {
        Service::Logger->ErrorFormat("Cannot convert REPUTATION cost to CRYSTAL cost: CostVO uid: {0}", cost->Uid());
        return cost;
    }
    auto* converted = New<CostVO>();
    converted->SetUid(Format("CONVERT_{0}", cost->Uid()));
    // Each currency goes through its own curve before the sum; crystals are added one for one.
    converted->SetCrystals(cost->Crystals() + ConvertToCrystalsForShardShop(CurrencyType::Credits, cost->Credits()) +
                           ConvertToCrystalsForShardShop(CurrencyType::Materials, cost->Materials()) +
                           ConvertToCrystalsForShardShop(CurrencyType::Contraband, cost->Contraband()));
    return converted;
}

CostVO* CombineCurrenciesForShards(CostVO* cost) {
    // A price in one currency stays in that currency, and the caller then gets back the very
    // pointer it passed in.
    return GetNumCurrencyTypes(cost) < 2 ? cost : ConvertToCrystalsForShardShop(cost);
}

}  // namespace kelvos::CostUtils
