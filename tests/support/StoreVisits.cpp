/*
 * Walks the store by tapping its buttons by name; each walk leaves time for the screen or the
 * server to follow before the test goes on.
 */
#include "support/StoreVisits.h"

#include "game/ui/framework/UXUtils.h"
#include "support/GameHarness.h"

namespace kelvos::StoreVisits {

void OpenCrystals(GameHarness& game) {
    game.Tap("ButtonStore");
    game.Tap("TabCrystals");
    game.Advance(1s);
}

std::string SmallCrystalsCard() {
    return UXUtils::FormatAppendedName("ButtonItemCard", "iapCrystalsSmall");
}

void ConfirmThePurchase(GameHarness& game) {
    game.Tap("BtnPrimary");
    game.Advance(2s);
    game.SyncWithServer();
    game.Advance(1s);
}

}  // namespace kelvos::StoreVisits
