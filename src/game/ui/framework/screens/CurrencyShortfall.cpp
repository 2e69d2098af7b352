/*
 * Compares a price with what the current player owns and keeps the difference for each currency
 * that falls short.
 */
#include "game/ui/framework/screens/CurrencyShortfall.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"

namespace kelvos {

CurrencyShortfall CurrencyShortfall::Of(int credits, int materials, int contraband) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    CurrencyShortfall shortfall;
    const auto record = [&](CurrencyType currency, int price, int owned) {
        // With a price of 500 and 300 owned, 200 is recorded; an exact match adds no entry, so an
        // empty map means the price is covered.
        if (price > owned) {
            shortfall.missing[currency] = price - owned;
        }
    };
    record(CurrencyType::Credits, credits, player.CurrentCreditsAmount());
    record(CurrencyType::Materials, materials, player.CurrentMaterialsAmount());
    record(CurrencyType::Contraband, contraband, player.CurrentContrabandAmount());
    return shortfall;
}

}  // namespace kelvos
