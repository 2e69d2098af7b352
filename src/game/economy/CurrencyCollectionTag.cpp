/*
 * Builds the tag that tells listeners which building gave how much of which currency.
 */
#include "game/economy/CurrencyCollectionTag.h"

#include "game/board/SmartEntity.h"
#include "game/player/Building.h"

namespace kelvos {

CurrencyCollectionTag::CurrencyCollectionTag(SmartEntity* building, CurrencyType type, int32_t delta)
    : Building(building), Type(type), Delta(delta) {}

}  // namespace kelvos
