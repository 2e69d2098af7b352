/*
 * Holds the constructors of small data objects attached to UI elements and events, and the time
 * queries of a training queue entry. Those queries look only at the first contract, as the later
 * ones wait behind it.
 */
#include "game/ui/framework/controls/ItemTags.h"

#include "game/economy/contracts/Contract.h"
#include "game/staticdata/records/RecordInterfaces.h"

namespace kelvos {

// The cookie type is written with its namespace because the member of the same name hides it
// inside the class.
CurrencyTag::CurrencyTag(CurrencyType currency, int amount, int crystals, std::string purchaseContext,
                         const kelvos::Cookie& cookie)
    : Currency(currency),
      Amount(amount),
      Crystals(crystals),
      PurchaseContext(std::move(purchaseContext)),
      Cookie(cookie) {}

MultiCurrencyTag::MultiCurrencyTag(int credits, int materials, int contraband, int crystals,
                                   std::string purchaseContext, const kelvos::Cookie& cookie)
    : Credits(credits),
      Materials(materials),
      Contraband(contraband),
      Crystals(crystals),
      PurchaseContext(std::move(purchaseContext)),
      Cookie(cookie) {}

PlayerVisitTag::PlayerVisitTag(bool isSquadMate, bool isFriend, std::string tabName, std::string playerId)
    : IsSquadMate(isSquadMate), IsFriend(isFriend), TabName(std::move(tabName)), PlayerId(std::move(playerId)) {}

int QueuedUnitTrainingTag::TimeLeft() {
    if (Contracts.empty()) {
        return 0;
    }
    const int seconds = Contracts.front()->GetRemainingTimeForView();
    // Each call overwrites the smoothed value with whole seconds; with no contracts it is left as
    // it was.
    TimeLeftFloat = static_cast<float>(seconds);
    return seconds;
}

int QueuedUnitTrainingTag::TimeTotal() const {
    return Contracts.empty() ? 0 : Contracts.front()->TotalTime;
}

TroopUpgradeTag::TroopUpgradeTag(IDeployableVO* troop, bool reqMet) : Troop(troop), ReqMet(reqMet) {}

}  // namespace kelvos
