/*
 * Copies a shop state and tells whether another state makes a different offer; the expiry and the
 * purchases do not count as a difference.
 */
#include "game/player/inventory/ShardShopData.h"

namespace kelvos {

ShardShopData* ShardShopData::Copy() const {
    return New<ShardShopData>(*this);
}

bool ShardShopData::HasOfferChanged(ShardShopData* other) const {
    if (!other || !other->ActiveSeries || other->ActiveSeries != ActiveSeries) {
        return true;
    }
    if (other->CurrentSeriesPeriod != CurrentSeriesPeriod || other->OffsetMinutes != OffsetMinutes) {
        return true;
    }
    const auto isStillOffered = [other](const auto& offer) {
        return GetOr(other->ShardOffers, offer.first) == offer.second;
    };
    // With equal sizes, checking one direction is enough, since slot ids are unique within each
    // map.
    return other->ShardOffers.size() != ShardOffers.size() ||
           !std::all_of(ShardOffers.begin(), ShardOffers.end(), isStillOffered);
}

}  // namespace kelvos
