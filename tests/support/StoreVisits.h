#pragma once

#include <string>

namespace kelvos {

class GameHarness;

// The store's crystals as the play tests buy them from the local store, which takes no money.
namespace StoreVisits {

// From home to the store's crystals tab.
void OpenCrystals(GameHarness& game);

// The card of the smallest pack of crystals; the local store asks before it sells it.
std::string SmallCrystalsCard();

// Says yes to the local store's question, and waits until the server has granted the purchase.
void ConfirmThePurchase(GameHarness& game);

}  // namespace StoreVisits
}  // namespace kelvos
