#pragma once

#include <cstdint>

// How a crystal sale raises a pack's amount: the store's card, the redemption screen, the game's grant and the local
// server's grant all take it from here, so that the crystals promised are the crystals given.
namespace kelvos::CellReaders {

// The amount times the sale's multiplier, rounded down. The multiplier is a decimal of the content that its column
// holds in single precision, where 1.3 is 1.29999995; it counts to a ten-thousandth, so 500 at 1.3 gives 650.
int32_t AmountOnSale(int32_t amount, double multiplier);

}  // namespace kelvos::CellReaders
