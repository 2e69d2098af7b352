#pragma once

#include "game/battle/CountMap.h"

namespace kelvos {

// The cookie of SquadTroopsReceived: units of one troop that squad mates gave the player.
class SquadTroopAmount final : public Object {
public:
    SquadTroopAmount(std::string troopUid, int32_t amount) : TroopUid(std::move(troopUid)), Amount(amount) {}

    std::string TroopUid;
    int32_t Amount;
};

// The cookie of SquadTroopsDonatedByCurrentPlayer: the units that were actually given, by troop uid.
class SquadTroopCounts final : public Object {
public:
    explicit SquadTroopCounts(CountMap counts) : Counts(std::move(counts)) {}

    CountMap Counts;
};

}  // namespace kelvos
