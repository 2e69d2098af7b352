/*
 * Tells whether an offer is live, either because the player has it open or because its dates cover
 * the moment.
 */
#include "game/economy/shared/OfferRules.h"

namespace kelvos::Rules {

int64_t OfferRunsOutAt(const TargetedOffer& offer, int64_t triggeredAt) {
    return triggeredAt + std::max<int64_t>(offer.duration, 0);
}

bool OfferRuns(const TargetedOffer& offer, const std::optional<OpenOffer>& open, int64_t at) {
    // The second `runsOutAt` is already too late, so an offer without duration is over at its
    // trigger.
    return open && open->uid == offer.uid && at < open->runsOutAt;
}

Verdict IsOfferLive(const TargetedOffer& offer, const std::optional<OpenOffer>& open, int64_t at) {
    if (OfferRuns(offer, open, at) || (offer.start <= at && at < offer.end)) {
        return Yes();
    }
    return No(Why::NotOffered, offer.uid);
}

}  // namespace kelvos::Rules
